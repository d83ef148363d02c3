/*
 * Builds a control file's text in memory and checks values meant for it. vh_request_text splits
 * the three help paths at the folder vh_common_folder_length finds, then sends each line through
 * append_line to append, which fills one growing buffer. A failed allocation leaves the buffer
 * NULL and later appends do nothing, so the final pointer alone tells of success. vh_request_text
 * does not call vh_value_fits itself; its caller has to check the values first.
 */
#include "request.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

int vh_value_fits(const char* value) {
  const size_t length = strlen(value);
  if (length > VH_LONGEST_VALUE) return 0;
  for (const unsigned char* c = (const unsigned char*)value; *c; ++c)
    if (*c < 0x20 || *c == 0x7f) return 0;
  if (length > 0 && (value[0] == ' ' || value[length - 1] == ' ')) return 0;
  /* The length test keeps a lone quote, which is both first and last byte, from counting as a
     pair. */
  if (length >= 2 && (value[0] == '"' || value[0] == '\'') && value[length - 1] == value[0]) return 0;
  return 1;
}

/* Needs at least one path, as paths[0] is read at once. For "/h/apple/a.htm" and
   "/h/apricot/a.idx" the shared bytes are "/h/ap"; stepping back to the last '/' gives "/h/",
   length 3. */
size_t vh_common_folder_length(const char* const* paths, size_t count) {
  /* The common prefix, then back to its last '/'. */
  size_t length = strlen(paths[0]);
  for (size_t i = 1; i < count; ++i) {
    size_t same = 0;
    while (same < length && paths[i][same] && paths[i][same] == paths[0][same]) ++same;
    length = same;
  }
  while (length > 0 && paths[0][length - 1] != '/') --length;
  return length;
}

/* A growing string; on a failed allocation it is freed and stays NULL. */
struct text {
  char* bytes;
  size_t length;
  size_t room;
};

static void append(struct text* text, const char* bytes, size_t length) {
  if (!text->bytes) return;
  if (text->length + length + 1 > text->room) {
    /* Asking for twice the need keeps a run of small appends from calling realloc each time. */
    size_t room = (text->length + length + 1) * 2;
    char* grown = realloc(text->bytes, room);
    if (!grown) {
      free(text->bytes);
      text->bytes = NULL;
      return;
    }
    text->bytes = grown;
    text->room = room;
  }
  memcpy(text->bytes + text->length, bytes, length);
  text->length += length;
  text->bytes[text->length] = '\0';
}

static void append_line(struct text* text, const char* key, const char* value, size_t value_length) {
  append(text, key, strlen(key));
  append(text, "=", 1);
  append(text, value, value_length);
  append(text, "\r\n", 2);
}

char* vh_request_text(const struct vh_request* request) {
  struct text text = {malloc(256), 0, 256};
  if (!text.bytes) return NULL;
  text.bytes[0] = '\0';
  append(&text, "[options]\r\n", 11);
  if (request->help_file) {
    /* Only help_file is tested, so a request that sets it must set the other two as well. */
    const char* const files[] = {request->help_file, request->index_file, request->numbers_file};
    const size_t folder = vh_common_folder_length(files, 3);
    append_line(&text, "helpdir", files[0], folder);
    append_line(&text, "helpname", files[0] + folder, strlen(files[0] + folder));
    append_line(&text, "helpidx", files[1] + folder, strlen(files[1] + folder));
    append_line(&text, "helpnumb", files[2] + folder, strlen(files[2] + folder));
  }
  if (request->poll_interval_ms > 0) {
    char number[16];
    snprintf(number, sizeof number, "%d", request->poll_interval_ms);
    append_line(&text, "timer_interval", number, strlen(number));
  }
  if (request->find) append_line(&text, "pleasefind", request->find, strlen(request->find));
  if (request->close) append_line(&text, "close", "1", 1);
  return text.bytes;
}
