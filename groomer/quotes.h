// The curly-quote rules of the rewrite pass.
#pragma once

#include "groomer/groom_state.h"

// Straight and entity double quotes take the alternating curly entity,
// apostrophes the right single quote entity; not inside an uncurly region,
// nor inside a code, kbd, samp or tt element.
void quote_rule(GroomState& s, GroomToken token);

// With -p a paragraph tag forgets an open quote.
void quote_paragraph_rule(GroomState& s);
