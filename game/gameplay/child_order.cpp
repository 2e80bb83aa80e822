#include "gameplay/child_order.h"

#include <unordered_map>
#include <unordered_set>

namespace obb {

void reorder_children(Node& parent, const std::vector<Node*>& wanted) {
  // Each move is linear in the children, so only the nodes outside the longest run already in
  // the wanted order move: each goes right behind the node it follows in that order.
  const std::vector<Node*> current = parent.children();
  std::unordered_map<Node*, size_t> rank;
  for (size_t i = 0; i < wanted.size(); ++i)
    rank[wanted[i]] = i;
  // Longest increasing run of ranks in the current order (patience sorting).
  std::vector<size_t> tails;  // indices into `current`
  std::vector<size_t> before(current.size());
  for (size_t i = 0; i < current.size(); ++i) {
    const size_t r = rank[current[i]];
    size_t lo = 0, hi = tails.size();
    while (lo < hi) {
      const size_t mid = (lo + hi) / 2;
      if (rank[current[tails[mid]]] < r)
        lo = mid + 1;
      else
        hi = mid;
    }
    before[i] = lo > 0 ? tails[lo - 1] : current.size();
    if (lo == tails.size())
      tails.push_back(i);
    else
      tails[lo] = i;
  }
  std::unordered_set<Node*> kept;
  for (size_t i = tails.empty() ? current.size() : tails.back(); i < current.size(); i = before[i])
    kept.insert(current[i]);
  for (size_t j = 0; j < wanted.size(); ++j) {
    if (kept.count(wanted[j]) != 0)
      continue;
    if (j == 0) {
      parent.move_child(wanted[j], 0);
      continue;
    }
    const int after = wanted[j - 1]->index_in_parent();
    const int from = wanted[j]->index_in_parent();
    parent.move_child(wanted[j], from < after ? after : after + 1);
  }
}

}  // namespace obb
