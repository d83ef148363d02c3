/* The C interface against the real viewer, as its own process on a private
 * X server (scripts/with-xvfb): a topic by its text and by its number,
 * close, a missing help file, and a viewer that is killed. The viewer's
 * test probe (VASKHELP_PROBE) tells what it shows. Prints the time from a
 * request to its topic on screen. */
#define _GNU_SOURCE
#include <vaskhelp-host.h>

#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

/* A viewer under Xvfb with a software-rendered web engine can take a while
 * to come up on a busy machine: a bound, not an expectation. */
enum { start_deadline_ms = 90000, deadline_ms = 20000 };

static int failures = 0;
static char probe[4096];

#define EXPECT(condition)                                                     \
  do {                                                                        \
    if (!(condition)) {                                                       \
      fprintf(stderr, "%s:%d: FAILED: %s\n", __FILE__, __LINE__, #condition); \
      ++failures;                                                             \
    }                                                                         \
  } while (0)

#define EXPECT_STATUS(call, expected)                                                                  \
  do {                                                                                                 \
    const int got_ = (call);                                                                           \
    if (got_ != (expected)) {                                                                          \
      fprintf(stderr, "%s:%d: FAILED: %s gave %d (%s), not %d: %s\n", __FILE__, __LINE__, #call, got_, \
              vaskhelp_host_status_text(got_), (expected), vaskhelp_host_message(host));               \
      ++failures;                                                                                      \
    }                                                                                                  \
  } while (0)

static long long now_ms(void) {
  struct timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return (long long)now.tv_sec * 1000 + now.tv_nsec / 1000000;
}

static void pause_ms(int ms) {
  struct timespec pause = {ms / 1000, (long)(ms % 1000) * 1000000L};
  nanosleep(&pause, NULL);
}

/* A string field of the probe's one-line JSON object (no escapes in ours). */
static int probe_field(const char* name, char* value, size_t room) {
  FILE* file = fopen(probe, "rb");
  if (!file) return 0;
  char text[8192];
  const size_t length = fread(text, 1, sizeof text - 1, file);
  fclose(file);
  text[length] = '\0';
  char key[64];
  snprintf(key, sizeof key, "\"%s\":", name);
  const char* at = strstr(text, key);
  if (!at) return 0;
  at += strlen(key);
  if (*at == '"') ++at;
  size_t n = strcspn(at, "\",}");
  if (n >= room) n = room - 1;
  memcpy(value, at, n);
  value[n] = '\0';
  return 1;
}

static int shows(const char* anchor) {
  char url[4096];
  if (!probe_field("url", url, sizeof url)) return 0;
  const size_t a = strlen(anchor), u = strlen(url);
  return u >= a && strcmp(url + u - a, anchor) == 0;
}

/* Waits until the viewer shows the anchor; the milliseconds it took, or -1. */
static long long wait_shown(const char* anchor, int limit_ms) {
  const long long start = now_ms();
  while (!shows(anchor)) {
    if (now_ms() - start > limit_ms) return -1;
    pause_ms(10);
  }
  return now_ms() - start;
}

static int wait_ended(vaskhelp_host* host, int limit_ms) {
  const long long start = now_ms();
  while (vaskhelp_host_is_running(host)) {
    if (now_ms() - start > limit_ms) return 0;
    pause_ms(20);
  }
  return 1;
}

static long probe_pid(void) {
  char pid[32];
  return probe_field("pid", pid, sizeof pid) ? strtol(pid, NULL, 10) : 0;
}

int main(void) {
  char folder[] = "/tmp/hostlib-c-XXXXXX";
  if (!mkdtemp(folder)) return 2;
  snprintf(probe, sizeof probe, "%s/probe.json", folder);
  setenv("VASKHELP_PROBE", probe, 1); /* the viewers started inherit it */

  vaskhelp_host* host = vaskhelp_host_new("MyApp Help");
  EXPECT(host != NULL);
  EXPECT_STATUS(vaskhelp_host_set_viewer(host, VASKHELP_BINARY), VASKHELP_HOST_OK);

  /* A missing help file: said before anything starts. */
  EXPECT_STATUS(vaskhelp_host_set_help_file(host, HOSTLIB_FIXTURE "/missing.htm"), VASKHELP_HOST_OK);
  EXPECT_STATUS(vaskhelp_host_show_topic(host, "Main Screen", 1000), VASKHELP_HOST_NO_HELP);
  EXPECT(strstr(vaskhelp_host_message(host), HOSTLIB_FIXTURE "/missing.htm") != NULL);
  EXPECT(!vaskhelp_host_is_running(host));

  /* A topic by its text, in one call: the viewer starts and shows it. */
  EXPECT_STATUS(vaskhelp_host_set_help_file(host, HOSTLIB_FIXTURE "/myapp.htm"), VASKHELP_HOST_OK);
  EXPECT_STATUS(vaskhelp_host_check(host), VASKHELP_HOST_OK);
  long long begun = now_ms();
  EXPECT_STATUS(vaskhelp_host_show_topic(host, "Main Screen", start_deadline_ms), VASKHELP_HOST_OK);
  EXPECT(wait_shown("#Main_Screen", start_deadline_ms) >= 0);
  printf("request to topic shown, viewer not running: %lld ms\n", now_ms() - begun);
  EXPECT(vaskhelp_host_is_running(host));
  char caption[256] = "";
  EXPECT(probe_field("caption", caption, sizeof caption) && strcmp(caption, "MyApp Help") == 0);

  /* By its number, to the running viewer, five times for a figure. */
  const struct {
    int number;
    const char* anchor;
  } numbered[] = {
      {20, "#Settings"}, {1, "#Welcome"}, {10, "#Main_Screen"}, {20, "#Settings"}, {1, "#Welcome"}};
  for (size_t i = 0; i < sizeof numbered / sizeof numbered[0]; ++i) {
    begun = now_ms();
    EXPECT_STATUS(vaskhelp_host_show_number(host, numbered[i].number, deadline_ms), VASKHELP_HOST_OK);
    const long long taken = now_ms() - begun;
    EXPECT(wait_shown(numbered[i].anchor, deadline_ms) >= 0);
    printf("request to topic shown, viewer running: %lld ms (taken after %lld ms)\n", now_ms() - begun,
           taken);
  }

  /* Close: taken, and the viewer ends. */
  EXPECT_STATUS(vaskhelp_host_close(host, deadline_ms), VASKHELP_HOST_OK);
  EXPECT(wait_ended(host, deadline_ms));

  /* The same with a poll interval of 100 ms, set by the first request. */
  EXPECT_STATUS(vaskhelp_host_set_poll_interval(host, 100), VASKHELP_HOST_OK);
  unlink(probe);
  EXPECT_STATUS(vaskhelp_host_show_topic(host, "Welcome", start_deadline_ms), VASKHELP_HOST_OK);
  EXPECT(wait_shown("#Welcome", start_deadline_ms) >= 0);
  for (size_t i = 0; i < sizeof numbered / sizeof numbered[0]; ++i) {
    begun = now_ms();
    EXPECT_STATUS(vaskhelp_host_show_number(host, numbered[i].number, deadline_ms), VASKHELP_HOST_OK);
    const long long taken = now_ms() - begun;
    EXPECT(wait_shown(numbered[i].anchor, deadline_ms) >= 0);
    printf("request to topic shown, viewer running, polling every 100 ms: %lld ms (taken after %lld ms)\n",
           now_ms() - begun, taken);
  }
  EXPECT_STATUS(vaskhelp_host_close(host, deadline_ms), VASKHELP_HOST_OK);
  EXPECT(wait_ended(host, deadline_ms));
  EXPECT_STATUS(vaskhelp_host_set_poll_interval(host, 0), VASKHELP_HOST_OK);

  /* A viewer that is killed: the next request starts another one. The
   * probe of the last viewer goes first, so that it is not read for the
   * new one's. */
  unlink(probe);
  EXPECT_STATUS(vaskhelp_host_show_topic(host, "Welcome", start_deadline_ms), VASKHELP_HOST_OK);
  EXPECT(wait_shown("#Welcome", start_deadline_ms) >= 0);
  const long first = probe_pid();
  EXPECT(first > 0 && kill((pid_t)first, SIGKILL) == 0);
  EXPECT(wait_ended(host, deadline_ms));
  EXPECT_STATUS(vaskhelp_host_show_topic(host, "Settings", start_deadline_ms), VASKHELP_HOST_OK);
  EXPECT(wait_shown("#Settings", start_deadline_ms) >= 0);
  EXPECT(probe_pid() != first);
  EXPECT(vaskhelp_host_is_running(host));

  /* Killed with a request not taken yet: started once more, which takes it. */
  EXPECT(kill((pid_t)probe_pid(), SIGKILL) == 0);
  unlink(probe);
  EXPECT(wait_ended(host, deadline_ms));
  EXPECT_STATUS(vaskhelp_host_set_autostart(host, 0), VASKHELP_HOST_OK);
  EXPECT_STATUS(vaskhelp_host_show_number(host, 10, 0), VASKHELP_HOST_PENDING);
  EXPECT_STATUS(vaskhelp_host_set_autostart(host, 1), VASKHELP_HOST_OK);
  EXPECT_STATUS(vaskhelp_host_wait(host, start_deadline_ms), VASKHELP_HOST_OK);
  EXPECT(wait_shown("#Main_Screen", start_deadline_ms) >= 0);

  EXPECT_STATUS(vaskhelp_host_close(host, deadline_ms), VASKHELP_HOST_OK);
  EXPECT(wait_ended(host, deadline_ms));
  vaskhelp_host_free(host);
  unlink(probe);
  rmdir(folder);
  if (failures) fprintf(stderr, "%d failures\n", failures);
  return failures ? 1 : 0;
}
