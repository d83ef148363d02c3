// Searching a text for many names at once, ASCII case ignored: an
// Aho-Corasick automaton over the case-folded bytes. States with several
// children keep a full row of transitions; the long single-child chains
// that file names make keep one edge and their failure link, which keeps
// the automaton small enough to stay in the processor's caches.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "common/ascii.h"

// 16 bytes, so that the chain of one name shares few cache lines.
struct NameState {
  std::int32_t target = -1;    // full-row state: its row; chain state: the state after `symbol` (-1: none)
  std::int32_t fail = 0;       // chain state: where a different byte continues
  std::int32_t output = -1;    // the state itself or the nearest state on its failure chain that ends names; -1: none
  std::uint8_t symbol = 0;     // chain state: the column of its one edge (0: none)
  bool full_row = false;
  bool has_chain = false;      // another state that ends names follows on the failure chain
  bool retired = false;        // every name that ends here is done with for good
};

struct NameSearch {
  std::uint8_t symbol_of[256] = {};    // folded byte -> column; 0: in no name
  int width = 1;                       // columns per full row
  std::vector<NameState> states;
  std::vector<std::int32_t> rows;      // full rows: row * width + column -> state
  std::vector<std::int32_t> chain;     // for a state that ends names: the next such state on its failure chain
  std::vector<std::vector<int>> ends;  // name ids that end in each state
  // The same in one block: the ids of state s are end_ids[end_first[s]] up
  // to end_ids[end_first[s + 1]].
  std::vector<std::int32_t> end_first;
  std::vector<int> end_ids;
  std::vector<std::uint32_t> seen;     // per state: the pass that last reported it
  std::uint32_t pass = 0;
};

// Builds the automaton for the names; a name's id is its index.
void build_name_search(NameSearch& search, const std::vector<std::string>& names);

// Starts a new pass: within one pass every name is reported at most once.
void start_search_pass(NameSearch& search);

inline std::int32_t name_search_step(const NameSearch& search, std::int32_t state, int column) {
  for (;;) {
    const NameState& s = search.states[std::size_t(state)];
    if (s.full_row) return search.rows[std::size_t(s.target) * std::size_t(search.width) + std::size_t(column)];
    if (s.symbol == column) return s.target;
    state = s.fail;
  }
}

// Calls found(id) for every name that occurs in the text and has not been
// reported in this pass yet. found gives true when the name is done with
// for good: once every name that ends in a state is, that state is passed
// over in every later pass.
template <typename Found>
void search_names(NameSearch& search, const char* text, std::size_t size, Found&& found) {
  std::int32_t state = 0;
  for (std::size_t i = 0; i < size; ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    int column = search.symbol_of[ascii_lower(c)];
    state = column ? name_search_step(search, state, column) : 0;
    for (std::int32_t s = search.states[std::size_t(state)].output; s >= 0;) {
      NameState& ending = search.states[std::size_t(s)];
      if (!ending.retired) {
        if (search.seen[std::size_t(s)] == search.pass) break;  // its chain was walked in this pass
        search.seen[std::size_t(s)] = search.pass;
        bool all_done = true;
        for (int id : search.ends[std::size_t(s)]) all_done = found(id) && all_done;
        ending.retired = all_done;
      }
      s = ending.has_chain ? search.chain[std::size_t(s)] : -1;
    }
  }
}
