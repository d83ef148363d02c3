#include "linkcheck/name_search.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <new>

#include "common/ascii.h"

namespace {

unsigned char fold(char c) { return ascii_lower(static_cast<unsigned char>(c)); }

// The trie while it is built: states in the order they are made, which,
// with the names inserted in sorted order, is depth-first order.
struct Trie {
  std::vector<std::int32_t> first_child;
  std::vector<std::int32_t> next_sibling;
  std::vector<std::int32_t> last_child;
  std::vector<std::uint8_t> column;    // of the edge into the state
  std::vector<std::int32_t> first_id;  // the lowest id of a name that ends here; -1: none
  std::vector<int> children;

  std::int32_t add(std::int32_t parent, std::uint8_t col) {
    const auto state = std::int32_t(first_child.size());
    first_child.push_back(-1);
    next_sibling.push_back(-1);
    last_child.push_back(-1);
    column.push_back(col);
    first_id.push_back(-1);
    children.push_back(0);
    if (parent >= 0) {
      const std::size_t p = std::size_t(parent);
      if (last_child[p] < 0)
        first_child[p] = state;
      else
        next_sibling[std::size_t(last_child[p])] = state;
      last_child[p] = state;
      ++children[p];
    }
    return state;
  }
};

}  // namespace

void build_name_search(NameSearch& search, const std::vector<std::string>& names) {
  search = NameSearch{};
  // Outputs code a name id times four in 31 bits; a list of so many names
  // could never be held anyway.
  if (names.size() >= (std::size_t(1) << 29)) throw std::bad_alloc();
  search.name_count = names.size();
  bool every_dotted = !names.empty();
  for (const std::string& name : names) {
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos) {
      every_dotted = false;
      break;
    }
    search.dot_reach = std::max(search.dot_reach, name.size());
    const std::string anchor = ascii_lowered(std::string_view(name).substr(dot, NameSearch::anchor_size));
    if (std::find(search.anchors.begin(), search.anchors.end(), anchor) == search.anchors.end())
      search.anchors.push_back(anchor);
  }
  if (!every_dotted) {
    search.dot_reach = 0;
    search.anchors.clear();
  }
  int columns = 0;
  for (const std::string& name : names)
    for (char c : name)
      if (!search.symbol_of[fold(c)]) search.symbol_of[fold(c)] = static_cast<std::uint8_t>(++columns);
  // Folded names hold at most 229 distinct byte values, so a column fits
  // in one byte.
  const std::size_t width = std::size_t(columns) + 1;
  search.width = width;

  // The names in folded order (equal names by id), each inserted after the
  // part it shares with the one before.
  std::vector<std::string> folded(names.size());
  std::vector<std::int32_t> order;
  for (std::size_t id = 0; id < names.size(); ++id) {
    if (names[id].empty()) continue;
    folded[id] = ascii_lowered(names[id]);
    order.push_back(std::int32_t(id));
  }
  std::stable_sort(order.begin(), order.end(), [&](std::int32_t a, std::int32_t b) {
    return folded[std::size_t(a)] < folded[std::size_t(b)];
  });
  search.same_next.assign(names.size(), -1);
  Trie trie;
  trie.add(-1, 0);
  std::vector<std::int32_t> path(1, 0);  // the states of the previous name, by depth
  const std::string* previous = nullptr;
  for (std::int32_t id : order) {
    const std::string& name = folded[std::size_t(id)];
    std::size_t shared = 0;
    if (previous)
      while (shared < name.size() && shared < previous->size() && name[shared] == (*previous)[shared])
        ++shared;
    path.resize(shared + 1);
    for (std::size_t depth = shared; depth < name.size(); ++depth)
      path.push_back(trie.add(path[depth], search.symbol_of[static_cast<unsigned char>(name[depth])]));
    std::int32_t& first = trie.first_id[std::size_t(path.back())];
    if (first < 0) {
      first = id;
    } else {
      // An equal name: ids come in rising order, so this one goes last.
      std::int32_t last = first;
      while (search.same_next[std::size_t(last)] >= 0) last = search.same_next[std::size_t(last)];
      search.same_next[std::size_t(last)] = id;
    }
    previous = &name;
  }
  const std::size_t count = trie.first_child.size();

  // Breadth-first: failure links, outputs and the full rows of branching
  // states, all in the trie's numbering. A row holds the full transition
  // (failure links followed), so that delta() of a row state is one look.
  std::vector<bool> has_row(count);
  for (std::size_t state = 0; state < count; ++state) has_row[state] = state == 0 || trie.children[state] > 1;
  std::vector<std::int32_t> row_of(count, -1);
  std::vector<std::int32_t> trie_rows;
  std::vector<std::int32_t> fail(count, 0);
  std::vector<std::int32_t> output(count, -1);
  search.chain.assign(names.size(), -1);
  auto delta = [&](std::int32_t state, std::size_t col) {
    for (;;) {
      const std::size_t s = std::size_t(state);
      if (has_row[s]) return trie_rows[std::size_t(row_of[s]) * width + col];
      const std::int32_t child = trie.first_child[s];
      if (child >= 0 && trie.column[std::size_t(child)] == col) return child;
      state = fail[s];
    }
  };
  std::vector<std::int32_t> queue(1, 0);
  for (std::size_t next = 0; next < queue.size(); ++next) {
    const std::int32_t state = queue[next];
    const std::size_t s = std::size_t(state);
    if (state != 0) {
      const std::int32_t inherited = output[std::size_t(fail[s])];
      const std::int32_t id = trie.first_id[s];
      if (id >= 0) {
        search.chain[std::size_t(id)] = inherited;
        output[s] = id * 4 + (search.same_next[std::size_t(id)] >= 0 ? 1 : 0) + (inherited >= 0 ? 2 : 0);
      } else {
        output[s] = inherited;
      }
    }
    if (has_row[s]) {
      row_of[s] = std::int32_t(trie_rows.size() / width);
      const std::size_t row = trie_rows.size();
      trie_rows.resize(row + width, 0);
      if (state != 0)
        for (std::size_t col = 1; col < width; ++col) trie_rows[row + col] = delta(fail[s], col);
    }
    for (std::int32_t child = trie.first_child[s]; child >= 0;
         child = trie.next_sibling[std::size_t(child)]) {
      const std::size_t col = trie.column[std::size_t(child)];
      fail[std::size_t(child)] = state == 0 ? 0 : delta(fail[s], col);
      if (has_row[s]) trie_rows[std::size_t(row_of[s]) * width + col] = child;
      queue.push_back(child);
    }
  }

  // A tail: the last states of a name where nothing branches, fails
  // anywhere but to the root or reports anything but at its end (".htm"
  // after the digits of "p003844.htm", say). Each tail is kept as the
  // columns of its edges, a 0, then the output of its end: a byte per
  // state, read in order.
  std::vector<bool> in_tail(count);
  for (std::size_t state = count; state-- > 1;) {
    const std::int32_t child = trie.first_child[state];
    if (has_row[state] || fail[state] != 0) continue;
    if (child < 0)
      in_tail[state] = true;
    else
      in_tail[state] = output[state] < 0 && in_tail[std::size_t(child)];
  }

  // Row states first, then the other single-edge states in depth-first
  // order, so that each name's chain of them lies together, then the tails.
  std::vector<std::int32_t> new_id(count);
  std::int32_t next_id = 0;
  for (std::size_t state = 0; state < count; ++state)
    if (has_row[state]) new_id[state] = next_id++;
  search.row_states = next_id;
  for (std::size_t state = 0; state < count; ++state)
    if (!has_row[state] && !in_tail[state]) new_id[state] = next_id++;
  search.tail_base = next_id;
  std::size_t tail_bytes = 0;
  for (std::size_t state = 0; state < count; ++state) {
    if (!in_tail[state]) continue;
    if (tail_bytes + std::size_t(next_id) >= std::size_t(INT32_MAX)) throw std::bad_alloc();
    new_id[state] = next_id + std::int32_t(tail_bytes);
    tail_bytes += trie.first_child[state] < 0 ? 1 + sizeof(std::int32_t) : 1;
  }
  search.tails.assign(tail_bytes, 0);
  search.rows.resize(trie_rows.size());
  search.row_output.resize(std::size_t(search.row_states));
  search.edges.resize(std::size_t(search.tail_base - search.row_states));
  search.edge_fail.resize(search.edges.size());
  search.edge_output.resize(search.edges.size());
  for (std::size_t state = 0; state < count; ++state) {
    const std::size_t to = std::size_t(new_id[state]);
    const std::int32_t child = trie.first_child[state];
    if (has_row[state]) {
      const std::size_t from_row = std::size_t(row_of[state]) * width;
      for (std::size_t col = 0; col < width; ++col)
        search.rows[to * width + col] = new_id[std::size_t(trie_rows[from_row + col])];
      search.row_output[to] = output[state];
    } else if (in_tail[state]) {
      const std::size_t at = to - std::size_t(search.tail_base);
      if (child >= 0) {
        search.tails[at] = trie.column[std::size_t(child)];
      } else {
        const std::int32_t out = output[state];  // a leaf ends a name
        std::memcpy(&search.tails[at + 1], &out, sizeof out);
      }
    } else {
      const std::size_t at = to - std::size_t(search.row_states);
      NameEdge& edge = search.edges[at];
      if (child >= 0) {
        edge.symbol = trie.column[std::size_t(child)];
        edge.link = new_id[std::size_t(child)];
        if (output[state] >= 0) edge.flags |= NameEdge::reports;
      } else {
        edge.link = output[state];  // a leaf ends a name
      }
      search.edge_fail[at] = new_id[std::size_t(fail[state])];
      search.edge_output[at] = output[state];
      if (search.edge_fail[at] != 0) edge.flags |= NameEdge::fails_elsewhere;
    }
  }
  search.seen.assign(names.size(), 0);
  search.retired.assign(names.size(), 0);
  search.pass = 0;
}

void start_search_pass(NameSearch& search) {
  if (++search.pass == 0) {
    search.seen.assign(search.seen.size(), 0);
    search.pass = 1;
  }
}
