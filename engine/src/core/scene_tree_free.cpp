// Queued frees at the end of a frame. A round takes every node queued so far: first each leaves
// the tree, in queue order and children before parents, then all of them are detached with one
// pass over each parent's children, then each is destroyed in queue order. Detaching siblings
// together keeps freeing many children of one parent linear, where removing them one at a time
// would shift the parent's children once per node. Nodes queued meanwhile wait for the next round.
#include <unordered_map>

#include "engine/console.h"
#include "engine/scene_tree.h"

namespace obb {

void SceneTree::free_queued() {
  while (!free_queue_.empty()) {
    std::vector<Handle<Node>> batch;
    batch.swap(free_queue_);
    exit_queued(batch);
    for (std::unique_ptr<Node>& owned : detach_queued(batch)) {
      if (owned)
        destroy_subtree(std::move(owned));
    }
  }
}

bool SceneTree::may_free(Node* node) {
  if (node->parent_)
    return true;
  console::print("SceneTree: cannot free \"" + node->name_ + "\": it has no parent to own it");
  node->queued_free_ = false;
  return false;
}

void SceneTree::exit_queued(std::vector<Handle<Node>>& batch) {
  for (Handle<Node>& h : batch) {
    Node* n = h.get();
    if (!n)
      continue;  // freed with an ancestor, or by an earlier exit_tree()
    if (!may_free(n)) {
      h.reset();
      continue;
    }
    if (n->tree_)
      n->propagate_exit();  // may free, move or remove other nodes
  }
}

std::vector<std::unique_ptr<Node>> SceneTree::detach_queued(
    const std::vector<Handle<Node>>& batch) {
  // Batch position of every node that is still to be detached here.
  std::unordered_map<const Node*, std::size_t> slot;
  for (std::size_t i = 0; i < batch.size(); ++i) {
    Node* n = batch[i].get();
    if (!n || !may_free(n))
      continue;
    if (n->tree_) {
      free_queue_.emplace_back(n);  // an exit_tree() put it back: it leaves again next round
      continue;
    }
    slot.emplace(n, i);
  }
  // A node below another one of the batch goes with that one, children first.
  std::vector<const Node*> covered;
  for (const auto& entry : slot) {
    const Node* node = entry.first;
    for (const Node* up = node->parent_; up; up = up->parent_) {
      if (slot.contains(up)) {
        covered.push_back(node);
        break;
      }
    }
  }
  for (const Node* node : covered)
    slot.erase(node);

  std::vector<std::unique_ptr<Node>> owned(batch.size());
  std::vector<Handle<Node>> parents;
  for (const Handle<Node>& h : batch) {
    Node* n = h.get();
    if (!n || !n->parent_ || !slot.contains(n))
      continue;  // not to detach, or already detached with its siblings
    Node* parent = n->parent_;
    auto& children = parent->children_;
    std::size_t kept = 0;
    for (std::unique_ptr<Node>& child : children) {
      const auto it = slot.find(child.get());
      if (it != slot.end()) {
        child->parent_ = nullptr;
        owned[it->second] = std::move(child);
      } else {
        children[kept++] = std::move(child);
      }
    }
    children.resize(kept);
    parents.emplace_back(parent);
  }
  // After every parent is detached from: a container that lays out its children again sees them
  // all gone at once.
  for (const Handle<Node>& h : parents) {
    if (Node* parent = h.get())
      parent->structure_changed();
  }
  return owned;
}

}  // namespace obb
