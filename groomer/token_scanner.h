// The token scanner of the rewrite pass: characters, entities and tags.
#pragma once

#include "groomer/groom_state.h"

// Reads the next token; the text of an entity is left in token_text, that
// of any other token is what it wrote to the output. Gives
// EndOfInput at the end of the input and, with s.stop set, when the pass
// has to stop.
GroomToken read_token(GroomState& s);

// Walks the inside of a tag, token by token, up to its '>', breaking lines at
// blanks outside double-quoted values. `first` is the token after the '<'.
// Returns at once when the pass has stopped.
void scan_tag_body(GroomState& s, GroomToken first);
