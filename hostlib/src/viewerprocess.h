/* Starting the viewer as a process of its own and telling whether it runs. */
#ifndef VASKHELP_HOST_VIEWERPROCESS_H
#define VASKHELP_HOST_VIEWERPROCESS_H

/* A started viewer: a pidfd when the system has them, else the process id. */
struct vh_process {
  int pidfd;
  int pid;
};

/* Starts program with the arguments (NULL-ended, argv[0] included) as a
 * process that is not this one's child (nothing to reap), with standard
 * input from /dev/null, default signal handling and no descriptor of this
 * process but standard output and error. 0 and *started, or an errno value
 * (of the fork, or of the program's exec). */
int vh_start_process(const char* program, char* const* argv, struct vh_process* started);

/* 1 while the process runs. */
int vh_process_runs(const struct vh_process* process);

/* Lets go of the process (it keeps running). */
void vh_process_release(struct vh_process* process);

#endif
