/* The host object: settings, checks, starting the viewer, requests. */
#define _GNU_SOURCE
#include "vaskhelp-host.h"

#include <errno.h>
#include <fcntl.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include "controlfile.h"
#include "paths.h"
#include "request.h"
#include "topicnumber.h"
#include "viewerprocess.h"

/* The installed viewer, for a host whose PATH lacks /usr/bin. */
#define INSTALLED_VIEWER "/usr/bin/vaskhelp"

enum { most_viewers = 8, check_interval_ms = 10, default_poll_interval_ms = 1000 };

struct vaskhelp_host {
  char* title;
  char* viewer; /* as set: absolute, or a bare name to look up on PATH */
  char* help_file;
  char* index_file;   /* NULL: beside the help file */
  char* numbers_file; /* NULL: beside the help file, may be missing */
  char* control_file; /* NULL: the title's in the runtime folder */
  int poll_interval_ms;
  int autostart;
  struct timespec made; /* on the clock of file times */

  struct vh_process viewers[most_viewers]; /* started by this object */
  int started_any;

  /* The last request written, until it is taken. */
  int pending;
  int pending_close;
  struct vh_file_identity pending_file;

  /* Resolved for the call under way. */
  char* resolved_viewer;
  char* resolved_index;
  char* resolved_numbers;
  char* resolved_control;

  char message[1024];
};

/* --- messages ------------------------------------------------------------ */

static int fail(vaskhelp_host* host, int status, const char* format, ...) {
  va_list args;
  va_start(args, format);
  vsnprintf(host->message, sizeof host->message, format, args);
  va_end(args);
  return status;
}

const char* vaskhelp_host_status_text(int status) {
  switch (status) {
    case VASKHELP_HOST_OK: return "taken";
    case VASKHELP_HOST_PENDING: return "not taken yet";
    case VASKHELP_HOST_NO_VIEWER: return "viewer program missing";
    case VASKHELP_HOST_NO_HELP: return "help file missing";
    case VASKHELP_HOST_NO_INDEX: return "help index file missing";
    case VASKHELP_HOST_NO_NUMBERS: return "topic numbers file missing";
    case VASKHELP_HOST_NO_CONTROL: return "control folder not writable";
    case VASKHELP_HOST_BAD_VALUE: return "value the viewer cannot be given";
    case VASKHELP_HOST_START_FAILED: return "viewer could not be started";
    case VASKHELP_HOST_WRITE_FAILED: return "control file not written";
    case VASKHELP_HOST_ENDED: return "viewer ended";
    case VASKHELP_HOST_NO_MEMORY: return "out of memory";
    default: return "unknown status";
  }
}

const char* vaskhelp_host_message(const vaskhelp_host* host) { return host->message; }

/* --- the object and its settings ----------------------------------------- */

vaskhelp_host* vaskhelp_host_new(const char* title) {
  vaskhelp_host* host = calloc(1, sizeof *host);
  if (!host) return NULL;
  host->title = strdup(title ? title : "");
  if (!host->title) {
    free(host);
    return NULL;
  }
  host->autostart = 1;
  clock_gettime(CLOCK_REALTIME_COARSE, &host->made);
  for (int i = 0; i < most_viewers; ++i) host->viewers[i].pidfd = -1;
  return host;
}

static void drop_resolved(vaskhelp_host* host) {
  free(host->resolved_viewer);
  free(host->resolved_index);
  free(host->resolved_numbers);
  free(host->resolved_control);
  host->resolved_viewer = host->resolved_index = host->resolved_numbers = host->resolved_control = NULL;
}

void vaskhelp_host_free(vaskhelp_host* host) {
  if (!host) return;
  for (int i = 0; i < most_viewers; ++i) vh_process_release(&host->viewers[i]);
  drop_resolved(host);
  free(host->title);
  free(host->viewer);
  free(host->help_file);
  free(host->index_file);
  free(host->numbers_file);
  free(host->control_file);
  free(host);
}

/* Replaces *field with the name made absolute (or kept bare when allowed). */
static int set_path(vaskhelp_host* host, char** field, const char* path, int bare_allowed) {
  host->message[0] = '\0';
  char* value = NULL;
  if (path && *path) {
    value = bare_allowed && !strchr(path, '/') ? strdup(path) : vh_absolute(path);
    if (!value) return fail(host, VASKHELP_HOST_NO_MEMORY, "out of memory");
  }
  free(*field);
  *field = value;
  return VASKHELP_HOST_OK;
}

int vaskhelp_host_set_viewer(vaskhelp_host* host, const char* path) {
  return set_path(host, &host->viewer, path, 1);
}
int vaskhelp_host_set_help_file(vaskhelp_host* host, const char* path) {
  return set_path(host, &host->help_file, path, 0);
}
int vaskhelp_host_set_index_file(vaskhelp_host* host, const char* path) {
  return set_path(host, &host->index_file, path, 0);
}
int vaskhelp_host_set_numbers_file(vaskhelp_host* host, const char* path) {
  return set_path(host, &host->numbers_file, path, 0);
}
int vaskhelp_host_set_control_file(vaskhelp_host* host, const char* path) {
  return set_path(host, &host->control_file, path, 0);
}

int vaskhelp_host_set_poll_interval(vaskhelp_host* host, int milliseconds) {
  host->message[0] = '\0';
  if (milliseconds < 0 || (milliseconds > 0 && milliseconds < 4))
    return fail(host, VASKHELP_HOST_BAD_VALUE, "poll interval %d ms: 0 or at least 4 ms", milliseconds);
  host->poll_interval_ms = milliseconds;
  return VASKHELP_HOST_OK;
}

int vaskhelp_host_set_autostart(vaskhelp_host* host, int on) {
  host->message[0] = '\0';
  host->autostart = on != 0;
  return VASKHELP_HOST_OK;
}

/* --- checks ---------------------------------------------------------------- */

static int check_title(vaskhelp_host* host) {
  size_t characters = 0;
  for (const unsigned char* c = (const unsigned char*)host->title; *c; ++c) {
    if (*c < 0x20 || *c == 0x7f)
      return fail(host, VASKHELP_HOST_BAD_VALUE, "title \"%s\": holds a control character", host->title);
    if ((*c & 0xC0) != 0x80) ++characters;
  }
  if (characters < 2)
    return fail(host, VASKHELP_HOST_BAD_VALUE, "title \"%s\": the viewer needs at least two characters",
                host->title);
  return VASKHELP_HOST_OK;
}

static int check_viewer(vaskhelp_host* host) {
  free(host->resolved_viewer);
  host->resolved_viewer = NULL;
  if (host->viewer) {
    host->resolved_viewer = vh_find_program(host->viewer);
    if (!host->resolved_viewer)
      return fail(host, VASKHELP_HOST_NO_VIEWER, "viewer %s: not found on PATH", host->viewer);
  } else {
    host->resolved_viewer = vh_find_program("vaskhelp");
    if (!host->resolved_viewer) host->resolved_viewer = strdup(INSTALLED_VIEWER);
    if (!host->resolved_viewer) return fail(host, VASKHELP_HOST_NO_MEMORY, "out of memory");
  }
  struct stat info;
  if (stat(host->resolved_viewer, &info) != 0)
    return fail(host, VASKHELP_HOST_NO_VIEWER, "viewer %s: %s", host->resolved_viewer, strerror(errno));
  if (!S_ISREG(info.st_mode) || access(host->resolved_viewer, X_OK) != 0)
    return fail(host, VASKHELP_HOST_NO_VIEWER, "viewer %s: not an executable file", host->resolved_viewer);
  return VASKHELP_HOST_OK;
}

/* The file beside `path` with its extension replaced by `extension`. */
static char* beside(const char* path, const char* extension) {
  const char* base = vh_base_name(path);
  const char* dot = strrchr(base, '.');
  const size_t stem = dot && dot != base ? (size_t)(dot - path) : strlen(path);
  char* result = malloc(stem + strlen(extension) + 1);
  if (!result) return NULL;
  memcpy(result, path, stem);
  strcpy(result + stem, extension);
  return result;
}

/* 0 when the file opens for reading and is a regular file, else errno. */
static int readable_file(const char* path) {
  const int fd = open(path, O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return errno;
  struct stat info;
  const int error = fstat(fd, &info) != 0 ? errno : S_ISREG(info.st_mode) ? 0 : EINVAL;
  close(fd);
  return error;
}

static int check_path_value(vaskhelp_host* host, const char* what, const char* path) {
  if (strchr(path, '\\') || !vh_value_fits(path))
    return fail(host, VASKHELP_HOST_BAD_VALUE, "%s %s: a name the viewer cannot be given", what, path);
  return VASKHELP_HOST_OK;
}

static int check_help_files(vaskhelp_host* host) {
  free(host->resolved_index);
  free(host->resolved_numbers);
  host->resolved_index = host->resolved_numbers = NULL;
  if (!host->help_file) return VASKHELP_HOST_OK;
  host->resolved_index = host->index_file ? strdup(host->index_file) : beside(host->help_file, ".idx");
  host->resolved_numbers = host->numbers_file ? strdup(host->numbers_file) : beside(host->help_file, ".num");
  if (!host->resolved_index || !host->resolved_numbers)
    return fail(host, VASKHELP_HOST_NO_MEMORY, "out of memory");

  const struct {
    const char* what;
    const char* path;
    int status;
    int required;
  } files[] = {
      {"help file", host->help_file, VASKHELP_HOST_NO_HELP, 1},
      {"help index file", host->resolved_index, VASKHELP_HOST_NO_INDEX, 1},
      {"topic numbers file", host->resolved_numbers, VASKHELP_HOST_NO_NUMBERS, host->numbers_file != NULL},
  };
  for (size_t i = 0; i < sizeof files / sizeof files[0]; ++i) {
    int status = check_path_value(host, files[i].what, files[i].path);
    if (status != VASKHELP_HOST_OK) return status;
    if (!files[i].required) continue;
    const int error = readable_file(files[i].path);
    if (error == EINVAL)
      return fail(host, files[i].status, "%s %s: not a regular file", files[i].what, files[i].path);
    if (error) return fail(host, files[i].status, "%s %s: %s", files[i].what, files[i].path, strerror(error));
  }
  return VASKHELP_HOST_OK;
}

static int resolve_control(vaskhelp_host* host) {
  free(host->resolved_control);
  host->resolved_control =
      host->control_file ? strdup(host->control_file) : vh_default_control_file(host->title);
  if (!host->resolved_control) return fail(host, VASKHELP_HOST_NO_MEMORY, "out of memory");
  return check_path_value(host, "control file", host->resolved_control);
}

/* The control file's folder: made when it is the default one; with
 * `probe`, a file is made and removed there to see that it takes files. */
static int prepare_control_folder(vaskhelp_host* host, int probe) {
  char* folder = strdup(host->resolved_control);
  if (!folder) return fail(host, VASKHELP_HOST_NO_MEMORY, "out of memory");
  char* slash = strrchr(folder, '/');
  slash[slash == folder ? 1 : 0] = '\0';
  int error = host->control_file ? 0 : vh_make_private_folder(folder);
  if (!error && probe) error = vh_folder_takes_files(folder);
  int status = VASKHELP_HOST_OK;
  if (error == ENOMEM)
    status = fail(host, VASKHELP_HOST_NO_MEMORY, "out of memory");
  else if (error)
    status = fail(host, VASKHELP_HOST_NO_CONTROL, "control folder %s: %s", folder, strerror(error));
  free(folder);
  return status;
}

int vaskhelp_host_check(vaskhelp_host* host) {
  host->message[0] = '\0';
  int status = check_title(host);
  if (status == VASKHELP_HOST_OK) status = check_viewer(host);
  if (status == VASKHELP_HOST_OK) status = check_help_files(host);
  if (status == VASKHELP_HOST_OK) status = resolve_control(host);
  if (status == VASKHELP_HOST_OK) status = prepare_control_folder(host, 1);
  return status;
}

/* --- the viewer's process -------------------------------------------------- */

static int viewer_runs(vaskhelp_host* host) {
  int runs = 0;
  for (int i = 0; i < most_viewers; ++i) {
    if (host->viewers[i].pid <= 0) continue;
    if (vh_process_runs(&host->viewers[i]))
      runs = 1;
    else
      vh_process_release(&host->viewers[i]);
  }
  return runs;
}

int vaskhelp_host_is_running(vaskhelp_host* host) { return viewer_runs(host); }

/* The control file as the viewer is to be given it: the viewer takes a
 * relative name relative to its own program folder, so the bare name when
 * the file lies there (the form the kit's hosts use), else the absolute
 * path. */
static char* control_argument(const char* viewer, const char* control) {
  const char* name = vh_base_name(control);
  char* viewer_folder = vh_real_folder(viewer);
  char* control_folder = NULL;
  char* folder = strndup(control, (size_t)(name - control));
  if (folder) control_folder = realpath(folder, NULL);
  const int bare =
      viewer_folder && control_folder && strcmp(viewer_folder, control_folder) == 0 && !strchr(name, ':');
  free(viewer_folder);
  free(control_folder);
  free(folder);
  return strdup(bare ? name : control);
}

/* Starts a viewer with the resolved viewer and control file. */
static int start_viewer(vaskhelp_host* host) {
  char* title = strdup(host->title);
  char* control = control_argument(host->resolved_viewer, host->resolved_control);
  if (!title || !control) {
    free(title);
    free(control);
    return fail(host, VASKHELP_HOST_NO_MEMORY, "out of memory");
  }
  /* The viewer turns underscores back into blanks. */
  for (char* c = title; *c; ++c)
    if (*c == ' ') *c = '_';
  char* argv[] = {host->resolved_viewer, title, control, NULL};

  viewer_runs(host); /* frees the slots of viewers that ended */
  int slot = 0;
  while (slot < most_viewers - 1 && host->viewers[slot].pid > 0) ++slot;
  vh_process_release(&host->viewers[slot]);
  const int error = vh_start_process(host->resolved_viewer, argv, &host->viewers[slot]);
  free(title);
  free(control);
  if (error)
    return fail(host, VASKHELP_HOST_START_FAILED, "viewer %s: %s", host->resolved_viewer, strerror(error));
  host->started_any = 1;
  return VASKHELP_HOST_OK;
}

/* Removes a control file that must not reach a new viewer: a close request
 * of this object's, or a file written before this object was made (left by
 * an earlier run). A file that cannot be removed stays. */
static void remove_stale_request(vaskhelp_host* host) {
  struct vh_file_identity found;
  if (vh_file_at(host->resolved_control, &found) != 0) return;
  const int ours = host->pending && vh_holds_file(host->resolved_control, &host->pending_file);
  const int older =
      found.modified.tv_sec < host->made.tv_sec ||
      (found.modified.tv_sec == host->made.tv_sec && found.modified.tv_nsec < host->made.tv_nsec);
  if ((ours && host->pending_close) || (!ours && older)) {
    if (unlink(host->resolved_control) == 0 && ours) host->pending = 0;
  }
}

int vaskhelp_host_start(vaskhelp_host* host) {
  host->message[0] = '\0';
  int status = check_title(host);
  if (status == VASKHELP_HOST_OK) status = check_viewer(host);
  if (status == VASKHELP_HOST_OK) status = check_help_files(host);
  if (status == VASKHELP_HOST_OK) status = resolve_control(host);
  if (status != VASKHELP_HOST_OK) return status;
  remove_stale_request(host);
  return start_viewer(host);
}

/* --- requests -------------------------------------------------------------- */

static long long now_ms(void) {
  struct timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return (long long)now.tv_sec * 1000 + now.tv_nsec / 1000000;
}

static void pause_ms(int milliseconds) {
  struct timespec pause = {0, (long)milliseconds * 1000000L};
  while (nanosleep(&pause, &pause) != 0 && errno == EINTR) {}
}

static int wait_taken(vaskhelp_host* host, int timeout_ms) {
  if (!host->pending) return VASKHELP_HOST_OK;
  if (!host->resolved_control && resolve_control(host) != VASKHELP_HOST_OK) return VASKHELP_HOST_NO_MEMORY;
  const long long start = now_ms();
  /* A viewer of the same title started for another program may still take
   * the file after ours ended: it looks for it once per poll interval. */
  const int interval = host->poll_interval_ms > 0 ? host->poll_interval_ms : default_poll_interval_ms;
  const long long grace_ms = 2LL * interval + 500;
  long long none_since = -1;
  int restarted = 0;
  for (;;) {
    if (!vh_holds_file(host->resolved_control, &host->pending_file)) {
      host->pending = 0;
      return VASKHELP_HOST_OK;
    }
    if (timeout_ms >= 0 && now_ms() - start >= timeout_ms) return VASKHELP_HOST_PENDING;
    if (viewer_runs(host)) {
      none_since = -1;
    } else if (host->pending_close && host->started_any) {
      /* The viewer is closed, as asked; the request must not close the next one. */
      unlink(host->resolved_control);
      host->pending = 0;
      return VASKHELP_HOST_OK;
    } else if (!host->pending_close && host->autostart && host->started_any && !restarted) {
      /* It ended (or was ended) before it took a topic request: a new one
       * takes it at start. */
      restarted = 1;
      if (!host->resolved_viewer && check_viewer(host) != VASKHELP_HOST_OK) return VASKHELP_HOST_NO_VIEWER;
      const int status = start_viewer(host);
      if (status != VASKHELP_HOST_OK) return status;
      continue;
    } else if (none_since < 0) {
      none_since = now_ms();
    } else if (now_ms() - none_since > grace_ms) {
      if (host->pending_close) unlink(host->resolved_control);
      host->pending = 0;
      return fail(host, VASKHELP_HOST_ENDED, "no viewer took the request in %s", host->resolved_control);
    }
    pause_ms(check_interval_ms);
  }
}

int vaskhelp_host_wait(vaskhelp_host* host, int timeout_ms) {
  host->message[0] = '\0';
  return wait_taken(host, timeout_ms);
}

/* Writes one request (find text or close) and, for a find, starts the
 * viewer when asked to and none of this object's runs. */
static int request(vaskhelp_host* host, const char* find, int close, int timeout_ms) {
  int status = check_title(host);
  const int start = !close && host->autostart && !viewer_runs(host);
  if (status == VASKHELP_HOST_OK && start) status = check_viewer(host);
  if (status == VASKHELP_HOST_OK) status = check_help_files(host);
  if (status == VASKHELP_HOST_OK) status = resolve_control(host);
  if (status == VASKHELP_HOST_OK) status = prepare_control_folder(host, 0);
  if (status != VASKHELP_HOST_OK) return status;

  const struct vh_request text_of = {
      host->help_file, host->resolved_index, host->resolved_numbers, host->poll_interval_ms, find, close};
  char* text = vh_request_text(&text_of);
  if (!text) return fail(host, VASKHELP_HOST_NO_MEMORY, "out of memory");
  struct vh_file_identity written;
  const int error = vh_write_whole(host->resolved_control, text, strlen(text), &written);
  free(text);
  if (error == EACCES || error == EROFS || error == ENOENT || error == EPERM)
    return fail(host, VASKHELP_HOST_NO_CONTROL, "control file %s: %s", host->resolved_control,
                strerror(error));
  if (error)
    return fail(host, VASKHELP_HOST_WRITE_FAILED, "control file %s: %s", host->resolved_control,
                strerror(error));
  host->pending = 1;
  host->pending_close = close;
  host->pending_file = written;

  /* Written first, then started: the new viewer reads the file at start. */
  if (start) {
    status = start_viewer(host);
    if (status != VASKHELP_HOST_OK) return status;
  }
  return wait_taken(host, timeout_ms);
}

int vaskhelp_host_show_topic(vaskhelp_host* host, const char* topic, int timeout_ms) {
  host->message[0] = '\0';
  /* Blanks around a topic are dropped by the viewer anyway. */
  if (!topic) topic = "";
  const char* inner = topic + strspn(topic, " ");
  size_t length = strlen(inner);
  while (length > 0 && inner[length - 1] == ' ') --length;
  char* trimmed = strndup(inner, length);
  if (!trimmed) return fail(host, VASKHELP_HOST_NO_MEMORY, "out of memory");
  int status;
  int32_t number = 0;
  if (length == 0 || !vh_value_fits(trimmed))
    status = fail(host, VASKHELP_HOST_BAD_VALUE, "topic \"%s\": a text the viewer cannot be given", topic);
  else if ((number = vh_topic_number(trimmed)) > 0)
    status = fail(host, VASKHELP_HOST_BAD_VALUE, "topic \"%s\": the viewer reads it as topic number %d",
                  topic, (int)number);
  else
    status = request(host, trimmed, 0, timeout_ms);
  free(trimmed);
  return status;
}

int vaskhelp_host_show_number(vaskhelp_host* host, int number, int timeout_ms) {
  host->message[0] = '\0';
  if (number <= 0) return fail(host, VASKHELP_HOST_BAD_VALUE, "topic number %d: not greater than 0", number);
  char text[16];
  snprintf(text, sizeof text, "%d", number);
  return request(host, text, 0, timeout_ms);
}

int vaskhelp_host_close(vaskhelp_host* host, int timeout_ms) {
  host->message[0] = '\0';
  return request(host, NULL, 1, timeout_ms);
}
