/* The host control file on disk: written whole, and recognised afterwards. */
#ifndef VASKHELP_HOST_CONTROLFILE_H
#define VASKHELP_HOST_CONTROLFILE_H

#include <stddef.h>
#include <sys/types.h>
#include <time.h>

/* Which file a path held when it was looked at. */
struct vh_file_identity {
  dev_t device;
  ino_t inode;
  struct timespec modified;
};

/* Writes the bytes to a new file beside path and renames it over path, so a
 * reader sees no file, the older one, or the whole new one. 0 and the new
 * file's identity, or an errno value (nothing is left behind then). */
int vh_write_whole(const char* path, const char* bytes, size_t length, struct vh_file_identity* written);

/* 1 when path holds the file with that identity. */
int vh_holds_file(const char* path, const struct vh_file_identity* file);

/* 0 and the identity of the file at path, or an errno value (ENOENT when
 * there is none). */
int vh_file_at(const char* path, struct vh_file_identity* file);

/* Makes and removes a file in the folder: 0 when files can be made there,
 * else an errno value. */
int vh_folder_takes_files(const char* folder);

#endif
