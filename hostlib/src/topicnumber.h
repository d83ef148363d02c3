/* How the viewer tells a topic number from a topic text in a find request. */
#ifndef VASKHELP_HOST_TOPICNUMBER_H
#define VASKHELP_HOST_TOPICNUMBER_H

#include <stdint.h>

/* The number the viewer reads from a find request's value: blanks are
 * skipped, a minus sign anywhere makes it negative, and the digits are read
 * up to the first other character, wrapping as a 32-bit integer. A result
 * greater than 0 asks for that topic number; anything else is a topic text. */
int32_t vh_topic_number(const char* text);

#endif
