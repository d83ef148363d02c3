/* libvaskhelp-host: start the vaskhelp help viewer and steer it from any
 * program.
 *
 * A host object stands for one help window, known by its title: it finds
 * the viewer, starts it with the title and the host's help files, and sends
 * it requests (show a topic by its text or its number, close) through the
 * viewer's host control file, an INI file that the viewer polls for, reads
 * and deletes. The library writes that file whole (under another name, then
 * renamed), names every file by its absolute path, and tells the host
 * whether the viewer took a request (the file disappeared) within a timeout.
 *
 * Every function returns a status (below) and never prints; after a failure
 * vaskhelp_host_message() says what went wrong in one line, naming the file.
 * A host object is used from one thread at a time; objects are independent.
 * The library is Linux-only (the viewer is).
 */
#ifndef VASKHELP_HOST_H
#define VASKHELP_HOST_H

#ifdef __cplusplus
extern "C" {
#endif

#define VASKHELP_HOST_VERSION_MAJOR 1
#define VASKHELP_HOST_VERSION_MINOR 0

typedef struct vaskhelp_host vaskhelp_host;

/* Results. OK and PENDING are successes: a request was written and taken
 * (OK), or written and not taken yet when the timeout passed (PENDING; it
 * stays in the control file for the viewer). The rest are failures; those
 * found by the checks come before anything is written or started. */
enum vaskhelp_host_status {
  VASKHELP_HOST_OK = 0,
  VASKHELP_HOST_PENDING = 1,
  VASKHELP_HOST_NO_VIEWER = -1,    /* the viewer program is missing or not executable */
  VASKHELP_HOST_NO_HELP = -2,      /* the help file cannot be read */
  VASKHELP_HOST_NO_INDEX = -3,     /* the help index file cannot be read */
  VASKHELP_HOST_NO_NUMBERS = -4,   /* a topic numbers file that was named cannot be read */
  VASKHELP_HOST_NO_CONTROL = -5,   /* the control file's folder cannot be made or written */
  VASKHELP_HOST_BAD_VALUE = -6,    /* a title, topic or file name the viewer cannot be given */
  VASKHELP_HOST_START_FAILED = -7, /* the viewer program could not be run */
  VASKHELP_HOST_WRITE_FAILED = -8, /* writing the control file failed */
  VASKHELP_HOST_ENDED = -9,        /* the viewer ended without taking the request */
  VASKHELP_HOST_NO_MEMORY = -10
};

/* A new host object for the help window with this title (as the window
 * caption shows it; at least two characters, no control characters). The
 * title is checked by the first call that needs it. NULL when memory runs
 * out. */
vaskhelp_host* vaskhelp_host_new(const char* title);
/* Frees the object. A viewer it started keeps running; send a close
 * request first to end it. NULL is allowed. */
void vaskhelp_host_free(vaskhelp_host* host);

/* Settings; relative file names are taken from the current folder at the
 * time of the call. Each returns OK or NO_MEMORY (BAD_VALUE for a negative
 * interval). */

/* The viewer program: a path, or a name to look up on PATH. Default:
 * vaskhelp on PATH, else /usr/bin/vaskhelp. */
int vaskhelp_host_set_viewer(vaskhelp_host* host, const char* path);
/* The help file. Its index file and topic numbers file are then by default
 * the files beside it with the same name ending in .idx and .num. Without a
 * help file the viewer shows its own default help (helphtm/vaskhelp.htm of
 * its program folder) and the library checks none. */
int vaskhelp_host_set_help_file(vaskhelp_host* host, const char* path);
int vaskhelp_host_set_index_file(vaskhelp_host* host, const char* path);
/* A numbers file named here must exist; the default one may be missing. */
int vaskhelp_host_set_numbers_file(vaskhelp_host* host, const char* path);
/* The host control file. Default: a file named after the title in the
 * user's runtime folder ($XDG_RUNTIME_DIR/vaskhelp-host/, else
 * /tmp/vaskhelp-host-<uid>/), so that every host of one title shares it as
 * it shares the title's one viewer. */
int vaskhelp_host_set_control_file(vaskhelp_host* host, const char* path);
/* How often the viewer looks for the control file, in milliseconds (at
 * least 4); 0, the default, leaves the viewer's own (1000 ms). */
int vaskhelp_host_set_poll_interval(vaskhelp_host* host, int milliseconds);
/* Whether a request starts the viewer when none that this object started
 * runs (default 1). */
int vaskhelp_host_set_autostart(vaskhelp_host* host, int on);

/* Checks everything before anything starts: the title, the viewer, the help
 * files, and that the control file's folder exists (it is made when it is
 * the default one) and can be written. */
int vaskhelp_host_check(vaskhelp_host* host);

/* Starts the viewer (checked as vaskhelp_host_check does, except for the
 * control folder: the viewer runs without requests). A viewer of the same
 * title that runs already is brought to the front by the new one, which
 * then ends. A close request that this object left, or a control file that
 * another program left, is removed first; a topic request this object wrote
 * is left for the new viewer to show. */
int vaskhelp_host_start(vaskhelp_host* host);

/* Requests. Each writes the whole request (with the help files, when they
 * are set) over any older one the viewer has not taken yet, so the last
 * request asked for is the one carried out; with autostart it starts the
 * viewer when none of this object's runs; then it waits up to timeout_ms
 * milliseconds (0: not at all, negative: without limit) for the viewer to
 * take it. A viewer that ends with a topic request not taken is started
 * once more within the wait. */

/* Shows a topic by its text as the topic list shows it ("Main Screen").
 * A text the viewer would read as a topic number is refused (BAD_VALUE). */
int vaskhelp_host_show_topic(vaskhelp_host* host, const char* topic, int timeout_ms);
/* Shows the topic with this number (greater than 0) in the numbers file. */
int vaskhelp_host_show_number(vaskhelp_host* host, int number, int timeout_ms);
/* Closes the viewer (one poll interval after it takes the request). The
 * request is written even when no viewer of this object runs, since one of
 * the same title may run for another program; it never starts one. */
int vaskhelp_host_close(vaskhelp_host* host, int timeout_ms);

/* Waits up to timeout_ms for the last request to be taken: OK, PENDING,
 * or ENDED when the viewer ended first. OK when there is none. */
int vaskhelp_host_wait(vaskhelp_host* host, int timeout_ms);

/* 1 while a viewer that this object started runs, else 0. */
int vaskhelp_host_is_running(vaskhelp_host* host);

/* The last failure in one line ("" when none). Valid until the next call
 * with this object. */
const char* vaskhelp_host_message(const vaskhelp_host* host);
/* A short text for a status ("help file missing"). */
const char* vaskhelp_host_status_text(int status);

#ifdef __cplusplus
}
#endif

#endif /* VASKHELP_HOST_H */
