/* The text of a host control file: one request as the viewer reads it. */
#ifndef VASKHELP_HOST_REQUEST_H
#define VASKHELP_HOST_REQUEST_H

#include <stddef.h>

/* The longest value the viewer reads whole. */
#define VH_LONGEST_VALUE 2047

struct vh_request {
  /* The help files as absolute paths, or all NULL for the viewer's own. */
  const char* help_file;
  const char* index_file;
  const char* numbers_file;
  int poll_interval_ms; /* 0: not written */
  const char* find;     /* topic text or number as text; NULL: none */
  int close;            /* 1: a close request */
};

/* The file's bytes: "[options]" and one key=value line per key, each line
 * ended by CR LF. The help files are written as the folder they share
 * (helpdir, ending with '/') and their names below it. A new string to be
 * freed, or NULL when memory runs out. */
char* vh_request_text(const struct vh_request* request);

/* 1 when the viewer reads the value back exactly as it is: no line break or
 * other control character, no blank at either end, not enclosed in a pair
 * of quotes (the viewer's INI reader drops them), at most VH_LONGEST_VALUE
 * bytes. */
int vh_value_fits(const char* value);

/* The longest folder (ending with '/') that holds all the absolute paths
 * given; its length in bytes. */
size_t vh_common_folder_length(const char* const* paths, size_t count);

#endif
