/* File names as the library hands them to the viewer. */
#ifndef VASKHELP_HOST_PATHS_H
#define VASKHELP_HOST_PATHS_H

/* The name made absolute against the current folder (new string; NULL when
 * memory runs out or the current folder cannot be had). */
char* vh_absolute(const char* name);

/* The folder of a path as the system resolves it (links followed), ending
 * without '/' unless it is the root; NULL when it cannot be resolved. */
char* vh_real_folder(const char* path);

/* The last component of a path (a pointer into it). */
const char* vh_base_name(const char* path);

/* The program as a shell would find it: a name with '/' as it is (made
 * absolute), else the first executable file of that name on PATH. NULL
 * when there is none. */
char* vh_find_program(const char* name);

/* The default control file of a title: <runtime folder>/<name>.ini, the
 * name made of the title (ASCII letters lower-cased, blanks and '_' as '_',
 * other bytes but letters, digits, '-' and '.' as %XX). The runtime folder
 * is $XDG_RUNTIME_DIR/vaskhelp-host when that variable is absolute, else
 * /tmp/vaskhelp-host-<uid>. Nothing is made on disk. */
char* vh_default_control_file(const char* title);

/* Makes the folder of the default control file when missing (mode 0700);
 * one that exists must be a folder of this user's, not a link. 0 on
 * success, else an errno value. */
int vh_make_private_folder(const char* folder);

#endif
