/*
 * Runs reorder_children through all 120 goal orders of five children for each of 120 starting
 * orders, comparing the joined child names with the goal.
 */
#include "gameplay/child_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace obb {
namespace {

std::string names(const Node& parent) {
  std::string out;
  for (Node* c : parent.children())
    out += c->name();
  return out;
}

// Every wanted order of five children, from every starting order, comes out exactly.
TEST(ChildOrder, EveryPermutationComesOutInTheWantedOrder) {
  // Sorted at first, because next_permutation stops on wrapping round to sorted order.
  std::string start = "abcde";
  do {
    Node parent;
    for (char c : start)
      parent.add_child(std::make_unique<Node>(std::string(1, c)));
    std::string goal = "abcde";
    do {
      std::vector<Node*> wanted;
      for (char c : goal)
        wanted.push_back(parent.get_node(std::string(1, c)));
      // The parent is kept between goals, so each later call starts from the previous goal's
      // order.
      reorder_children(parent, wanted);
      ASSERT_EQ(names(parent), goal);
    } while (std::next_permutation(goal.begin(), goal.end()));
  } while (std::next_permutation(start.begin(), start.end()));
}

}  // namespace
}  // namespace obb
