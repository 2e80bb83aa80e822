/*
 * Keeps the node hierarchy: a parent owns its children, and each child holds a plain pointer back.
 * Joining a tree runs enter_tree() from parents to children and then ready() from children to
 * parents; leaving runs exit_tree() from children to parents. Such handlers may free, move or add
 * nodes, so the walks use handles and check each node again before touching it. Timers, tweens and
 * delayed calls are passed on to the scene tree.
 */
#include "engine/node.h"

#include <algorithm>

#include "engine/console.h"
#include "engine/scene_tree.h"
#include "engine/tween.h"

namespace obb {

namespace {

// A snapshot to loop over while handlers change children_; a node destroyed meanwhile shows up as
// null.
std::vector<Handle<Node>> handles_of(const std::vector<std::unique_ptr<Node>>& nodes) {
  std::vector<Handle<Node>> out;
  out.reserve(nodes.size());
  for (const auto& n : nodes)
    out.emplace_back(n.get());
  return out;
}

// Falls back to the current tree, so a node that is not attached yet can still start timers or
// queue its own freeing. Null when there is neither.
SceneTree* tree_for(const Node* node) {
  return node->tree() ? node->tree() : SceneTree::current();
}

}  // namespace

Node::Node(std::string name) : name_(std::move(name)) {}

Node::~Node() {
  // Children go first, last child first, each unregistered before it is destroyed.
  while (!children_.empty()) {
    // Taken out of the list first, so that children_ no longer holds the child while its
    // destructor runs.
    std::unique_ptr<Node> last = std::move(children_.back());
    children_.pop_back();
    last->unregister_object();
    last.reset();
  }
}

Node* Node::child(std::size_t index) const {
  return index < children_.size() ? children_[index].get() : nullptr;
}

std::vector<Node*> Node::children() const {
  std::vector<Node*> out;
  out.reserve(children_.size());
  for (const auto& c : children_)
    out.push_back(c.get());
  return out;
}

int Node::index_in_parent() const {
  if (!parent_)
    return -1;
  const auto& siblings = parent_->children_;
  for (std::size_t i = 0; i < siblings.size(); ++i) {
    if (siblings[i].get() == this)
      return static_cast<int>(i);
  }
  return -1;
}

// Takes ownership of the child. In a live tree the whole subtree enters before any ready() runs,
// so ready() can count on its descendants being in the tree.
Node* Node::add_child(std::unique_ptr<Node> child) {
  if (!child || child->parent_ || child.get() == this) {
    console::print("Node: add_child refused a null or already parented node");
    return nullptr;
  }
  Node* raw = child.get();
  raw->parent_ = this;
  children_.push_back(std::move(child));
  structure_changed();
  if (tree_) {
    // enter_tree() may free or remove the new node, in which case ready is skipped.
    const Handle<Node> handle(raw);
    raw->propagate_enter(tree_);
    if (handle.alive() && raw->tree_)
      raw->propagate_ready();
  }
  return raw;
}

std::unique_ptr<Node> Node::remove_child(Node* child) {
  if (!child || child->parent_ != this)
    return nullptr;
  // The child leaves while still attached, so its exit_tree() handlers can still reach the parent.
  if (child->tree_)
    child->propagate_exit();
  // exit_tree() handlers may have reordered the children: look the child up afterwards.
  const auto it = std::find_if(children_.begin(), children_.end(),
                               [child](const auto& c) { return c.get() == child; });
  if (it == children_.end())
    return nullptr;
  std::unique_ptr<Node> owned = std::move(*it);
  children_.erase(it);
  // Cleared before structure_changed(), so children_changed() sees the child fully detached.
  owned->parent_ = nullptr;
  structure_changed();
  return owned;
}

void Node::move_child(Node* child, int index) {
  const int from = child ? child->index_in_parent() : -1;
  if (from < 0 || child->parent_ != this)
    return;
  const int count = static_cast<int>(children_.size());
  // Negative indices count from the end: with 4 children, -1 becomes 3, while -9 becomes -5 and is
  // clamped to 0.
  int to = index < 0 ? count + index : index;
  to = std::clamp(to, 0, count - 1);
  if (to == from)
    return;
  std::unique_ptr<Node> owned = std::move(children_[from]);
  children_.erase(children_.begin() + from);
  // The index holds for the list after the erase, so it is the final position: moving A to 2 in A
  // B C D gives B C A D.
  children_.insert(children_.begin() + to, std::move(owned));
  structure_changed();
}

// Looks at direct children only; among equal names the first one wins.
Node* Node::find_child(std::string_view name) const {
  for (const auto& c : children_) {
    if (c->name_ == name)
      return c.get();
  }
  return nullptr;
}

// An absolute path starts at the topmost ancestor, whose name must be the first step. Empty steps
// and "." are skipped, so "a//b" equals "a/b", and an empty path gives this node. Climbing above
// the top or missing a name gives null.
Node* Node::get_node(std::string_view path) const {
  const Node* node = this;
  if (path.starts_with('/')) {
    while (node->parent_)
      node = node->parent_;
    path.remove_prefix(1);
    const std::size_t slash = path.find('/');
    if (path.substr(0, slash) != node->name_)
      return nullptr;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  while (!path.empty() && node) {
    const std::size_t slash = path.find('/');
    const std::string_view step = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (step.empty() || step == ".")
      continue;
    node = step == ".." ? node->parent_ : node->find_child(step);
  }
  return const_cast<Node*>(node);
}

std::string Node::get_path() const {
  std::string path = name_;
  for (const Node* n = parent_; n; n = n->parent_)
    path = n->name_ + "/" + path;
  // The leading slash appears only inside a tree, matching the absolute form that get_node()
  // accepts.
  return tree_ ? "/" + path : path;
}

void Node::queue_free() {
  if (queued_free_)
    return;
  SceneTree* tree = tree_for(this);
  if (!tree) {
    console::print("Node: queue_free of \"" + name_ + "\" without a scene tree");
    return;
  }
  // Keeps a second call from queuing the node twice. The node lives on until the tree works
  // through its queue, and meanwhile it gets no process() or unhandled_input() from the tree.
  queued_free_ = true;
  tree->queue_free(this);
}

Timer Node::start_timer(double seconds, std::function<void()> callback) {
  SceneTree* tree = tree_for(this);
  if (!tree) {
    console::print("Node: start_timer of \"" + name_ + "\" without a scene tree");
    return Timer{};
  }
  return tree->create_timer(this, seconds, std::move(callback));
}

Tween* Node::create_tween() {
  SceneTree* tree = tree_for(this);
  if (!tree) {
    // Without any tree nothing would ever advance it: hand out a tween that is already dead.
    console::print("Node: create_tween of \"" + name_ + "\" without a scene tree");
    // Holds one tween at a time, so the returned pointer is good only until the next call that
    // ends up here.
    static std::unique_ptr<Tween> orphan;
    orphan = std::make_unique<Tween>(this);
    orphan->kill();
    return orphan.get();
  }
  return tree->create_tween(this);
}

void Node::call_deferred(std::function<void()> callback) {
  if (SceneTree* tree = tree_for(this)) {
    tree->call_deferred(this, std::move(callback));
  } else {
    console::print("Node: call_deferred of \"" + name_ + "\" without a scene tree");
  }
}

void Node::call_next_frame(std::function<void()> callback) {
  if (SceneTree* tree = tree_for(this)) {
    tree->call_next_frame(this, std::move(callback));
  } else {
    console::print("Node: call_next_frame of \"" + name_ + "\" without a scene tree");
  }
}

void Node::propagate_enter(SceneTree* tree) {
  // enter_tree() may destroy this node, after which no member may be touched.
  const Handle<Node> self(this);
  tree_ = tree;
  enter_tree();
  if (!self.alive())
    return;
  entered_tree_internal();
  for (const auto& child : handles_of(children_)) {
    Node* c = child.get();
    // The order of the tests matters: if this node was destroyed, its children are gone or have
    // another parent, so the test ends before reading tree_. A child that a handler has already
    // entered is skipped, as are the rest once this node has left the tree.
    if (c && c->parent_ == this && c->tree_ != tree && tree_ == tree)
      c->propagate_enter(tree);
  }
}

void Node::propagate_ready() {
  const Handle<Node> self(this);
  for (const auto& child : handles_of(children_)) {
    Node* c = child.get();
    if (c && c->parent_ == this && c->tree_)
      c->propagate_ready();
  }
  if (self.alive() && tree_ && !ready_done_) {
    // Set before the call, so a node that leaves and joins again does not run ready() twice.
    ready_done_ = true;
    ready();
  }
}

void Node::propagate_exit() {
  const Handle<Node> self(this);
  for (const auto& child : handles_of(children_)) {
    Node* c = child.get();
    if (c && c->parent_ == this && c->tree_)
      c->propagate_exit();
  }
  if (!self.alive())
    return;
  exit_tree();
  exiting_tree_internal();
  // Cleared last, so both exit hooks can still use tree().
  tree_ = nullptr;
}

void Node::structure_changed() {
  if (tree_)
    tree_->mark_visuals_changed();
  // Runs outside a tree too, so a container can react to its children before it is attached.
  children_changed();
}

}  // namespace obb
