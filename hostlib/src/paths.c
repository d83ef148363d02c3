/*
 * Turns the names a host gives into the strings the viewer and the file system need, and makes the
 * folder for the control file. The path builders return new strings that the caller frees, or NULL
 * on failure, while vh_base_name points into its argument. The search on PATH and the default
 * control file both go through joined, so neither has to care whether a folder ends with '/'.
 */
#define _GNU_SOURCE
#include "paths.h"

#include <errno.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

/* The two extra bytes are for a '/' and the closing NUL. A '/' at the end of the folder is not
   doubled: "/" and "a" give "/a", "/b" and "a" give "/b/a". */
static char* joined(const char* folder, const char* name) {
  const size_t a = strlen(folder), b = strlen(name);
  char* result = malloc(a + b + 2);
  if (!result) return NULL;
  memcpy(result, folder, a);
  size_t at = a;
  if (at == 0 || result[at - 1] != '/') result[at++] = '/';
  memcpy(result + at, name, b + 1);
  return result;
}

char* vh_absolute(const char* name) {
  if (name[0] == '/') return strdup(name);
  char* cwd = getcwd(NULL, 0);
  if (!cwd) return NULL;
  /* "./x" names x in the current folder. */
  while (name[0] == '.' && name[1] == '/') {
    name += 2;
    while (*name == '/') ++name;
  }
  char* result = joined(cwd, name);
  free(cwd);
  return result;
}

char* vh_real_folder(const char* path) {
  char* real = realpath(path, NULL);
  if (!real) return NULL;
  char* slash = strrchr(real, '/');
  /* For "/a.htm" the last '/' is the root itself and has to stay; cutting there would leave an
     empty string. */
  if (slash == real)
    slash[1] = '\0';
  else if (slash)
    *slash = '\0';
  return real;
}

const char* vh_base_name(const char* path) {
  const char* slash = strrchr(path, '/');
  return slash ? slash + 1 : path;
}

static int is_executable_file(const char* path) {
  struct stat info;
  return stat(path, &info) == 0 && S_ISREG(info.st_mode) && access(path, X_OK) == 0;
}

char* vh_find_program(const char* name) {
  if (strchr(name, '/')) return vh_absolute(name);
  const char* path = getenv("PATH");
  if (!path || !*path) path = "/usr/local/bin:/usr/bin:/bin";
  while (*path) {
    /* strchrnul gives the end of the string when no ':' is left, so the last entry needs no case
       of its own. */
    const char* end = strchrnul(path, ':');
    /* An empty entry is the current folder, as for a shell. */
    char* folder = end == path ? strdup(".") : strndup(path, (size_t)(end - path));
    if (!folder) return NULL;
    char* candidate = joined(folder, name);
    free(folder);
    if (!candidate) return NULL;
    if (is_executable_file(candidate)) {
      char* absolute = vh_absolute(candidate);
      free(candidate);
      return absolute;
    }
    free(candidate);
    path = *end ? end + 1 : end;
  }
  return NULL;
}

/* The file name of a title, at most 200 bytes before ".ini". */
static void title_file_name(const char* title, char* out, size_t room) {
  static const char hex[] = "0123456789ABCDEF";
  size_t at = 0;
  /* Leaves room for a whole %XX and the NUL: with room 205 a round starts at 200 at the latest and
     ends at 203 at most, so an escape is never cut. */
  for (const unsigned char* c = (const unsigned char*)title; *c && at + 4 < room; ++c) {
    if (*c >= 'A' && *c <= 'Z')
      out[at++] = (char)(*c - 'A' + 'a');
    else if ((*c >= 'a' && *c <= 'z') || (*c >= '0' && *c <= '9') || *c == '-' || *c == '.')
      out[at++] = (char)*c;
    else if (*c == ' ' || *c == '_')
      out[at++] = '_';
    else {
      out[at++] = '%';
      out[at++] = hex[*c >> 4];
      out[at++] = hex[*c & 15];
    }
  }
  out[at] = '\0';
}

char* vh_default_control_file(const char* title) {
  char folder[PATH_MAX];
  const char* runtime = getenv("XDG_RUNTIME_DIR");
  if (runtime && runtime[0] == '/')
    snprintf(folder, sizeof folder, "%s/vaskhelp-host", runtime);
  else
    snprintf(folder, sizeof folder, "/tmp/vaskhelp-host-%lu", (unsigned long)getuid());
  char name[205];
  title_file_name(title, name, sizeof name);
  char file[sizeof name + 4];
  snprintf(file, sizeof file, "%s.ini", name);
  return joined(folder, file);
}

int vh_make_private_folder(const char* folder) {
  if (mkdir(folder, 0700) != 0 && errno != EEXIST) return errno;
  struct stat info;
  /* lstat does not follow a link, so a link in the folder's place fails the S_ISDIR test even when
     it points to a folder. */
  if (lstat(folder, &info) != 0) return errno;
  if (!S_ISDIR(info.st_mode) || info.st_uid != getuid()) return EPERM;
  return 0;
}
