#include "linkcheck/name_search.h"

#include <deque>

namespace {

unsigned char fold(char c) {
  unsigned char u = static_cast<unsigned char>(c);
  return (u >= 'A' && u <= 'Z') ? static_cast<unsigned char>(u + 32) : u;
}

}  // namespace

void build_name_search(NameSearch& search, const std::vector<std::string>& names) {
  search = NameSearch{};
  int columns = 0;
  for (const std::string& name : names)
    for (char c : name)
      if (!search.symbol_of[fold(c)]) search.symbol_of[fold(c)] = static_cast<std::uint8_t>(++columns);
  // Folded names hold at most 229 distinct byte values, so a column fits
  // in one byte.
  search.width = columns + 1;

  // The trie; -1 marks a missing edge until the failure links fill it.
  auto add_state = [&search] {
    search.next.insert(search.next.end(), std::size_t(search.width), -1);
    search.ends.emplace_back();
    return std::int32_t(search.ends.size() - 1);
  };
  add_state();
  for (std::size_t id = 0; id < names.size(); ++id) {
    if (names[id].empty()) continue;
    std::int32_t state = 0;
    for (char c : names[id]) {
      std::size_t edge = std::size_t(state) * search.width + search.symbol_of[fold(c)];
      if (search.next[edge] < 0) {
        std::int32_t added = add_state();
        search.next[edge] = added;
      }
      state = search.next[edge];
    }
    search.ends[std::size_t(state)].push_back(int(id));
  }

  // Breadth-first: failure links, full transitions and output links.
  std::size_t states = search.ends.size();
  std::vector<std::int32_t> fail(states, 0);
  search.output.assign(states, -1);
  search.chain.assign(states, -1);
  std::deque<std::int32_t> queue;
  search.next[0] = 0;  // column 0: a byte of no name leads back to the root
  for (int col = 1; col < search.width; ++col) {
    std::int32_t& to = search.next[std::size_t(col)];
    if (to < 0) {
      to = 0;
    } else {
      fail[std::size_t(to)] = 0;
      queue.push_back(to);
    }
  }
  while (!queue.empty()) {
    std::int32_t state = queue.front();
    queue.pop_front();
    std::size_t row = std::size_t(state) * search.width;
    std::int32_t f = fail[std::size_t(state)];
    search.chain[std::size_t(state)] = search.output[std::size_t(f)];
    search.output[std::size_t(state)] =
        !search.ends[std::size_t(state)].empty() ? state : search.output[std::size_t(f)];
    search.next[row] = 0;
    for (int col = 1; col < search.width; ++col) {
      std::int32_t& to = search.next[row + std::size_t(col)];
      std::int32_t via_fail = search.next[std::size_t(f) * search.width + std::size_t(col)];
      if (to < 0) {
        to = via_fail;
      } else {
        fail[std::size_t(to)] = via_fail;
        queue.push_back(to);
      }
    }
  }
  search.seen.assign(states, 0);
  search.pass = 0;
}

void start_search_pass(NameSearch& search) {
  if (++search.pass == 0) {
    search.seen.assign(search.seen.size(), 0);
    search.pass = 1;
  }
}
