// Searching a text for many names at once, ASCII case ignored
// (an Aho-Corasick automaton over the case-folded bytes).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct NameSearch {
  std::uint8_t symbol_of[256] = {};   // folded byte -> column; 0: in no name
  int width = 1;                      // columns per state
  std::vector<std::int32_t> next;     // state * width + column -> state
  std::vector<std::int32_t> output;   // the state itself or the nearest state on its failure chain that ends names; -1: none
  std::vector<std::int32_t> chain;    // for a state that ends names: the next such state on its failure chain; -1: none
  std::vector<std::vector<int>> ends; // name ids that end in each state
  std::vector<std::uint32_t> seen;    // per state: the pass that last reported it
  std::uint32_t pass = 0;
};

// Builds the automaton for the names; a name's id is its index.
void build_name_search(NameSearch& search, const std::vector<std::string>& names);

// Starts a new pass: within one pass every name is reported at most once.
void start_search_pass(NameSearch& search);

// Calls found(id) for every name that occurs in the text and has not been
// reported in this pass yet.
template <typename Found>
void search_names(NameSearch& search, const char* text, std::size_t size, Found&& found) {
  std::int32_t state = 0;
  for (std::size_t i = 0; i < size; ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c >= 'A' && c <= 'Z') c = static_cast<unsigned char>(c + 32);
    int column = search.symbol_of[c];
    state = column ? search.next[std::size_t(state) * search.width + column] : 0;
    for (std::int32_t s = search.output[state]; s >= 0 && search.seen[s] != search.pass; s = search.chain[s]) {
      search.seen[s] = search.pass;
      for (int id : search.ends[s]) found(id);
    }
  }
}
