// Searching a text for many names at once, ASCII case ignored: an
// Aho-Corasick automaton over the case-folded bytes, laid out so that a
// name met in the text touches few cache lines however many names there are.
// States where the trie branches (and the root) come first and keep a full
// row of transitions, nothing else; the long single-child chains that file
// names make keep one edge each, in the order of the sorted names, so that
// one name's chain lies together. What a state reports is coded in the
// state itself (the first name id that ends there), so that the per-pass
// bookkeeping is a small array by name id.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "common/ascii.h"

// A single-edge state, 8 bytes, so that a name's chain of them takes about
// one cache line. What a state reports (its output) is coded as -1: nothing;
// else 4 * id + flags, where id is the first (lowest) name id that ends in
// the state or, when none does, in the nearest state on its failure chain
// that ends names; flag 1: further names are equal to it (same_next), flag 2:
// another state that ends names follows on the failure chain (chain[id]).
// The failure link and the output of most single-edge states are the root
// and nothing, so they are kept apart, looked at only when the flags say so;
// a leaf (no edge) always reports, and keeps its output in `link`.
struct NameEdge {
  static constexpr std::uint8_t fails_elsewhere = 1;  // edge_fail holds its failure link (else the root)
  static constexpr std::uint8_t reports = 2;          // not a leaf, and edge_output holds its output
  std::int32_t link = -1;   // with an edge: the state after `symbol`; a leaf: its output
  std::uint8_t symbol = 0;  // the column of its one edge (0: a leaf)
  std::uint8_t flags = 0;
};

struct NameSearch {
  std::uint8_t symbol_of[256] = {};       // folded byte -> column; 0: in no name
  std::size_t width = 1;                  // columns per full row
  std::int32_t row_states = 1;            // states below this have a full row; the root is state 0
  std::vector<std::int32_t> rows;         // row state s: rows[s * width + column] -> next state (column >= 1)
  std::vector<std::int32_t> row_output;   // row state s: its output
  std::vector<NameEdge> edges;            // state s >= row_states: edges[s - row_states]
  std::vector<std::int32_t> edge_fail;    // the same index: failure links
  std::vector<std::int32_t> edge_output;  // the same index: outputs
  // States from tail_base on are tail states, tails[state - tail_base] the
  // column of the edge of each; a 0 ends the tail and four bytes follow with
  // the output of its last state. A tail state fails to the root and
  // reports nothing but at the end.
  std::int32_t tail_base = 1;
  std::vector<std::uint8_t> tails;
  std::vector<std::int32_t> chain;      // per first id: the output of the next state on the failure chain
  std::vector<std::int32_t> same_next;  // per id: the next higher id of an equal name (-1: none)
  std::size_t name_count = 0;
  // When every name holds a '.' (as every candidate of the orphan search
  // does): the longest name's length (else 0), and the anchors, the folded
  // bytes from each name's last '.' on, at most anchor_size of them. A name
  // met in a text holds its anchor, and starts fewer than dot_reach bytes
  // before it, so from the root the walk passes over the text up to that
  // many bytes before the next anchor.
  static constexpr std::size_t anchor_size = 4;
  std::size_t dot_reach = 0;
  std::vector<std::string> anchors;
  // The orphan search's bookkeeping, per first id.
  std::vector<std::uint32_t> seen;    // the pass that last reported it
  std::vector<std::uint8_t> retired;  // every name that ends there is done with for good
  std::uint32_t pass = 0;
};

// Builds the automaton for the names; a name's id is its index.
void build_name_search(NameSearch& search, const std::vector<std::string>& names);

// Starts a new pass: within one pass every name is reported at most once.
void start_search_pass(NameSearch& search);

inline std::int32_t name_search_step(const NameSearch& search, std::int32_t state, std::size_t column) {
  for (;;) {
    if (state < search.row_states) return search.rows[std::size_t(state) * search.width + column];
    if (state >= search.tail_base) {
      if (search.tails[std::size_t(state - search.tail_base)] == column) return state + 1;
      return search.rows[column];  // the root's row
    }
    const std::size_t at = std::size_t(state - search.row_states);
    const NameEdge& edge = search.edges[at];
    if (edge.symbol == column) return edge.link;
    state = (edge.flags & NameEdge::fails_elsewhere) ? search.edge_fail[at] : 0;
  }
}

inline std::int32_t name_search_output(const NameSearch& search, std::int32_t state) {
  if (state < search.row_states) return search.row_output[std::size_t(state)];
  if (state >= search.tail_base) {
    const std::size_t at = std::size_t(state - search.tail_base);
    if (search.tails[at] != 0) return -1;
    std::int32_t out;
    std::memcpy(&out, &search.tails[at + 1], sizeof out);
    return out;
  }
  const std::size_t at = std::size_t(state - search.row_states);
  const NameEdge& edge = search.edges[at];
  if (edge.symbol == 0) return edge.link;
  return (edge.flags & NameEdge::reports) ? search.edge_output[at] : -1;
}

// The first place at or after `from` where an anchor of the search may
// stand: a '.' followed by an anchor's other bytes (ASCII case ignored), or
// by the end of the text before they could all be told; size when none.
inline std::size_t next_anchor(const NameSearch& search, const char* text, std::size_t size,
                               std::size_t from) {
  for (;;) {
    const void* dot = std::memchr(text + from, '.', size - from);
    if (!dot) return size;
    const std::size_t at = std::size_t(static_cast<const char*>(dot) - text);
    for (const std::string& anchor : search.anchors) {
      std::size_t k = 1;
      while (k < anchor.size() && at + k < size &&
             ascii_lower(static_cast<unsigned char>(text[at + k])) == static_cast<unsigned char>(anchor[k]))
        ++k;
      if (k == anchor.size() || at + k == size) return at;
    }
    from = at + 1;
  }
}

// Walks the text through the automaton from `state` and gives the state it
// ends in. At every position where names end, calls visit(id, out) for the
// names of the output chain (name_search_output), nearest first: id is the
// chain entry's first name, out its coded entry (bit 0: more names end
// with it in same_next). visit gives false to leave the rest of the chain.
// When the text does not go on (goes_on false), the state it ends in is
// of no use and may be the root.
template <typename Visit>
std::int32_t walk_names(const NameSearch& search, std::int32_t state, const char* text, std::size_t size,
                        bool goes_on, Visit&& visit) {
  std::size_t anchor = 0;  // the next place an anchor may stand; known while not below i
  bool anchor_known = false;
  for (std::size_t i = 0; i < size; ++i) {
    if (state == 0 && search.dot_reach > 0) {
      // At the root no name is under way: one that is met later starts
      // after i and holds its anchor at or after the next one, so it
      // starts fewer than dot_reach bytes before it. Walking on from the
      // root that many bytes before it gives every state from there on as
      // it would be.
      if (!anchor_known || anchor < i) {
        anchor = next_anchor(search, text, size, i);
        anchor_known = true;
      }
      if (anchor == size && !goes_on) return 0;
      if (anchor - i > search.dot_reach) {
        i = anchor - search.dot_reach;
        if (i >= size) break;
      }
    }
    const std::size_t column = search.symbol_of[ascii_lower(static_cast<unsigned char>(text[i]))];
    if (column == 0) {
      state = 0;  // the root reports nothing
      continue;
    }
    state = name_search_step(search, state, column);
    for (std::int32_t out = name_search_output(search, state); out >= 0;) {
      const std::size_t id = std::size_t(out >> 2);
      if (!visit(id, out)) break;
      out = (out & 2) ? search.chain[id] : -1;
    }
  }
  return state;
}

// Calls found(id) for every name that occurs in the text and has not been
// reported in this pass yet. found gives true when the name is done with
// for good: once every name that ends in a state is, that state is passed
// over in every later pass.
template <typename Found>
void search_names(NameSearch& search, const char* text, std::size_t size, Found&& found) {
  walk_names(search, 0, text, size, false, [&](std::size_t id, std::int32_t out) {
    if (search.retired[id]) return true;
    if (search.seen[id] == search.pass) return false;  // its chain was walked in this pass
    search.seen[id] = search.pass;
    bool all_done = found(int(id));
    if (out & 1)
      for (std::int32_t more = search.same_next[id]; more >= 0; more = search.same_next[std::size_t(more)])
        all_done = found(int(more)) && all_done;
    search.retired[id] = all_done;
    return true;
  });
}
