/*
 * Replaces a file in one step and later tells whether that same file is still at its path.
 * vh_write_whole fills a temporary file, renames it over the target and hands back its identity.
 * Passing that to vh_holds_file shows whether the file was removed or replaced since.
 */
#define _GNU_SOURCE
#include "controlfile.h"

#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

/* "<folder>/.<name>.XXXXXX" for mkstemp: hidden, beside the file. */
static char* temporary_template(const char* path) {
  const char* slash = strrchr(path, '/');
  const size_t folder = slash ? (size_t)(slash - path) + 1 : 0;
  const char* name = path + folder;
  /* Nine extra bytes are needed: "/run/a.ini" (10) becomes "/run/.a.ini.XXXXXX" (18) plus the
     terminator. */
  char* result = malloc(strlen(path) + 10);
  if (!result) return NULL;
  sprintf(result, "%.*s.%s.XXXXXX", (int)folder, path, name);
  return result;
}

static void identity_of(const struct stat* info, struct vh_file_identity* file) {
  file->device = info->st_dev;
  file->inode = info->st_ino;
  file->modified = info->st_mtim;
}

int vh_write_whole(const char* path, const char* bytes, size_t length, struct vh_file_identity* written) {
  char* temporary = temporary_template(path);
  if (!temporary) return ENOMEM;
  const int fd = mkostemp(temporary, O_CLOEXEC);
  if (fd < 0) {
    const int error = errno;
    free(temporary);
    return error;
  }
  int error = 0;
  for (size_t done = 0; done < length && !error;) {
    const ssize_t put = write(fd, bytes + done, length - done);
    if (put > 0)
      done += (size_t)put;
    else if (errno != EINTR)
      error = errno;
  }
  struct stat info;
  /* Taken through the descriptor before the rename, since a reader may delete the file as soon as
     it appears at path. */
  if (!error && fstat(fd, &info) != 0) error = errno;
  if (close(fd) != 0 && !error) error = errno;
  if (!error && rename(temporary, path) != 0) error = errno;
  if (error)
    unlink(temporary);
  else
    identity_of(&info, written);
  free(temporary);
  return error;
}

int vh_file_at(const char* path, struct vh_file_identity* file) {
  struct stat info;
  if (lstat(path, &info) != 0) return errno;
  identity_of(&info, file);
  return 0;
}

int vh_holds_file(const char* path, const struct vh_file_identity* file) {
  struct vh_file_identity now = {0};
  /* The time is compared too because a new file can reuse a deleted one's inode number. */
  return vh_file_at(path, &now) == 0 && now.device == file->device && now.inode == file->inode &&
         now.modified.tv_sec == file->modified.tv_sec && now.modified.tv_nsec == file->modified.tv_nsec;
}

int vh_folder_takes_files(const char* folder) {
  char* probe = malloc(strlen(folder) + 24);
  if (!probe) return ENOMEM;
  sprintf(probe, "%s/.vaskhelp-host.XXXXXX", folder);
  /* Creating a file for real also shows failures beyond permissions, such as no free inodes. */
  const int fd = mkostemp(probe, O_CLOEXEC);
  const int error = fd < 0 ? errno : 0;
  if (fd >= 0) {
    close(fd);
    unlink(probe);
  }
  free(probe);
  return error;
}
