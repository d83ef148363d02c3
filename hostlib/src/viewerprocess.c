#define _GNU_SOURCE
#include "viewerprocess.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdint.h>
#include <string.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

/* Reads exactly `size` bytes unless the pipe ends first; the bytes read. */
static size_t read_full(int fd, void* buffer, size_t size) {
  size_t done = 0;
  while (done < size) {
    const ssize_t got = read(fd, (char*)buffer + done, size - done);
    if (got > 0)
      done += (size_t)got;
    else if (got == 0 || errno != EINTR)
      break;
  }
  return done;
}

/* In the grandchild, between fork and exec: async-signal-safe calls only. */
static void exec_viewer(const char* program, char* const* argv, int null_fd, int report_fd) {
  struct sigaction standard;
  memset(&standard, 0, sizeof standard);
  standard.sa_handler = SIG_DFL;
  for (int sig = 1; sig < NSIG; ++sig) sigaction(sig, &standard, NULL);
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, NULL);
  if (null_fd >= 0) dup2(null_fd, 0);
  /* Everything above standard error closes on exec, the report pipe too. */
  close_range(3, ~0u, CLOSE_RANGE_CLOEXEC);
  execve(program, argv, environ);
  const int32_t error = errno;
  ssize_t ignored = write(report_fd, &error, sizeof error);
  (void)ignored;
  _exit(127);
}

int vh_start_process(const char* program, char* const* argv, struct vh_process* started) {
  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) return errno;
  const int null_fd = open("/dev/null", O_RDONLY | O_CLOEXEC);

  /* A middle process starts the viewer and ends at once, so the viewer is
   * no child of the host's: the host never reaps it, and the host's own
   * handling of SIGCHLD is not disturbed. The middle process reports the
   * viewer's process id; a failed exec reports its errno after it. */
  const pid_t middle = fork();
  if (middle < 0) {
    const int error = errno;
    close(report[0]);
    close(report[1]);
    if (null_fd >= 0) close(null_fd);
    return error;
  }
  if (middle == 0) {
    /* _Fork: no fork handlers, which may take locks a thread of the host
     * held when it forked. */
    const pid_t viewer = _Fork();
    if (viewer == 0) exec_viewer(program, argv, null_fd, report[1]);
    const int32_t message = viewer > 0 ? (int32_t)viewer : -(int32_t)errno;
    ssize_t ignored = write(report[1], &message, sizeof message);
    (void)ignored;
    _exit(0);
  }
  close(report[1]);
  if (null_fd >= 0) close(null_fd);
  int status;
  while (waitpid(middle, &status, 0) < 0 && errno == EINTR) {}

  int32_t pid = 0;
  int32_t exec_error = 0;
  int result = 0;
  if (read_full(report[0], &pid, sizeof pid) != sizeof pid)
    result = ECHILD;
  else if (pid < 0)
    result = -pid;
  else if (read_full(report[0], &exec_error, sizeof exec_error) == sizeof exec_error)
    result = exec_error; /* the program did not run */
  close(report[0]);
  if (result != 0) return result;

  started->pid = pid;
  started->pidfd = (int)syscall(SYS_pidfd_open, (pid_t)pid, 0);
  return 0;
}

int vh_process_runs(const struct vh_process* process) {
  if (process->pid <= 0) return 0;
  if (process->pidfd >= 0) {
    /* A pidfd becomes readable when its process ends. */
    struct pollfd ended = {process->pidfd, POLLIN, 0};
    return poll(&ended, 1, 0) == 0;
  }
  return kill(process->pid, 0) == 0 || errno == EPERM;
}

void vh_process_release(struct vh_process* process) {
  if (process->pidfd >= 0) close(process->pidfd);
  process->pidfd = -1;
  process->pid = 0;
}
