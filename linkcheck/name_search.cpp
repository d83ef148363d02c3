#include "linkcheck/name_search.h"

#include <deque>

#include "common/ascii.h"

namespace {

unsigned char fold(char c) { return ascii_lower(static_cast<unsigned char>(c)); }

}  // namespace

void build_name_search(NameSearch& search, const std::vector<std::string>& names) {
  search = NameSearch{};
  int columns = 0;
  for (const std::string& name : names)
    for (char c : name)
      if (!search.symbol_of[fold(c)]) search.symbol_of[fold(c)] = static_cast<std::uint8_t>(++columns);
  // Folded names hold at most 229 distinct byte values, so a column fits
  // in one byte.
  const std::size_t width = std::size_t(columns) + 1;
  search.width = int(width);

  // The trie as full rows first; -1 marks a missing edge until the failure
  // links fill it. Column 0 (a byte of no name) always leads to the root.
  std::vector<std::int32_t> next;
  std::vector<int> children;
  auto add_state = [&] {
    next.insert(next.end(), width, -1);
    next[next.size() - width] = 0;
    search.ends.emplace_back();
    children.push_back(0);
    return std::int32_t(search.ends.size() - 1);
  };
  add_state();
  for (std::size_t id = 0; id < names.size(); ++id) {
    if (names[id].empty()) continue;
    std::int32_t state = 0;
    for (char c : names[id]) {
      std::size_t edge = std::size_t(state) * width + search.symbol_of[fold(c)];
      if (next[edge] < 0) {
        std::int32_t added = add_state();
        next[edge] = added;
        // The first edge of a state; it is the only one unless more follow.
        if (children[std::size_t(state)]++ == 0) {
          search.states.resize(search.ends.size());
          search.states[std::size_t(state)].symbol = search.symbol_of[fold(c)];
          search.states[std::size_t(state)].target = added;
        }
      }
      state = next[edge];
    }
    search.ends[std::size_t(state)].push_back(int(id));
  }

  // Breadth-first: failure links, full transitions and output links.
  const std::size_t count = search.ends.size();
  search.states.resize(count);
  search.chain.assign(count, -1);
  std::deque<std::int32_t> queue;
  for (std::size_t col = 1; col < width; ++col) {
    std::int32_t& to = next[col];
    if (to < 0) {
      to = 0;
    } else {
      queue.push_back(to);
    }
  }
  while (!queue.empty()) {
    std::int32_t state = queue.front();
    queue.pop_front();
    NameState& s = search.states[std::size_t(state)];
    const NameState& f = search.states[std::size_t(s.fail)];
    search.chain[std::size_t(state)] = f.output;
    s.has_chain = f.output >= 0;
    s.output = search.ends[std::size_t(state)].empty() ? f.output : state;
    std::size_t row = std::size_t(state) * width;
    for (std::size_t col = 1; col < width; ++col) {
      std::int32_t& to = next[row + col];
      std::int32_t via_fail = next[std::size_t(s.fail) * width + col];
      if (to < 0) {
        to = via_fail;
      } else {
        search.states[std::size_t(to)].fail = via_fail;
        queue.push_back(to);
      }
    }
  }

  // Keep full rows only where the trie branches (and at the root); a state
  // with one child or none keeps that edge and falls back on its failure link.
  for (std::size_t state = 0; state < count; ++state) {
    NameState& s = search.states[state];
    const std::int32_t* row = &next[state * width];
    if (state == 0 || children[state] > 1) {
      s.full_row = true;
      s.target = std::int32_t(search.rows.size() / width);
      search.rows.insert(search.rows.end(), row, row + width);
    } else if (children[state] == 0) {
      s.symbol = 0;
      s.target = -1;
    }
  }

  // Number the full-row states first: they are few and visited all the
  // time, so together they stay in the cache, while each name's chain of
  // single-edge states stays together in insertion order behind them.
  std::vector<std::int32_t> new_id(count);
  std::int32_t next_id = 0;
  for (bool full : {true, false})
    for (std::size_t state = 0; state < count; ++state)
      if (search.states[state].full_row == full) new_id[state] = next_id++;
  auto renumber = [&](std::int32_t id) { return id < 0 ? id : new_id[std::size_t(id)]; };
  std::vector<NameState> states(count);
  std::vector<std::int32_t> chain(count);
  std::vector<std::vector<int>> ends(count);
  for (std::size_t state = 0; state < count; ++state) {
    NameState s = search.states[state];
    if (!s.full_row) s.target = renumber(s.target);
    s.fail = renumber(s.fail);
    s.output = renumber(s.output);
    std::size_t to = std::size_t(new_id[state]);
    states[to] = s;
    chain[to] = renumber(search.chain[state]);
    ends[to] = std::move(search.ends[state]);
  }
  for (std::int32_t& id : search.rows) id = renumber(id);
  search.states = std::move(states);
  search.chain = std::move(chain);
  search.ends = std::move(ends);
  search.end_first.assign(1, 0);
  for (const std::vector<int>& ids : search.ends) {
    search.end_ids.insert(search.end_ids.end(), ids.begin(), ids.end());
    search.end_first.push_back(std::int32_t(search.end_ids.size()));
  }
  search.seen.assign(count, 0);
  search.pass = 0;
}

void start_search_pass(NameSearch& search) {
  if (++search.pass == 0) {
    search.seen.assign(search.seen.size(), 0);
    search.pass = 1;
  }
}
