// engine/src/core: the scene's building block: a named node with an ordered list of owned children.
// Child order is draw order and processing order.
//
// Lifecycle, once a node joins a tree (the tree's root or below):
//   enter_tree()  parents before children, every time the node enters;
//   ready()       children before parents, once in the node's life, after all of them entered;
//   process(dt)   every frame, in tree order (parent, then children in order);
//   exit_tree()   children before parents, when the node leaves the tree (removed or freed).
// Names are kept as given, even when siblings share one; get_node() finds the first match.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input_event.h"
#include "engine/object.h"
#include "engine/timer.h"

namespace obb {

class SceneTree;
class Tween;

class Node : public Object {
 public:
  explicit Node(std::string name = "Node");
  ~Node() override;

  const std::string& name() const { return name_; }
  void set_name(std::string name) { name_ = std::move(name); }

  Node* parent() const { return parent_; }
  std::size_t child_count() const { return children_.size(); }
  Node* child(std::size_t index) const;  // nullptr when out of range
  std::vector<Node*> children() const;
  int index_in_parent() const;  // -1 without a parent

  // Takes ownership and appends; returns the child. A null child or one that already has a
  // parent is refused (nullptr).
  Node* add_child(std::unique_ptr<Node> child);
  template <class T>
  T* add_child(std::unique_ptr<T> child) {
    return static_cast<T*>(add_child(std::unique_ptr<Node>(std::move(child))));
  }
  template <class T, class... A>
  T* emplace_child(A&&... args) {
    return add_child(std::make_unique<T>(std::forward<A>(args)...));
  }
  // Detaches a direct child (exit_tree runs first) and hands it back; nullptr if not a child.
  std::unique_ptr<Node> remove_child(Node* child);
  // Moves a direct child to `index` (clamped; negative counts from the end, -1 = last).
  void move_child(Node* child, int index);

  // "A/B", ".." and "." steps relative to this node; a leading "/" starts at the tree's root
  // ("/root/Main"). nullptr when nothing matches.
  Node* get_node(std::string_view path) const;
  template <class T>
  T* get_node_as(std::string_view path) const {
    return dynamic_cast<T*>(get_node(path));
  }
  Node* find_child(std::string_view name) const;  // direct child by name
  std::string get_path() const;  // "/root/Main/Board" inside a tree, else relative to the top

  // Freed at the end of the current frame, children first; handles read dead from then on. The
  // nodes queued by then all leave the tree, in queue order, before any of them is destroyed.
  void queue_free();
  bool is_queued_for_deletion() const { return queued_free_; }

  bool is_inside_tree() const { return tree_ != nullptr; }
  bool is_ready() const { return ready_done_; }
  SceneTree* tree() const { return tree_; }

  // Conveniences that use this node as the owner of what they create (see SceneTree). They use
  // the tree the node is in, else the current tree.
  Timer start_timer(double seconds, std::function<void()> callback);
  Tween* create_tween();
  void call_deferred(std::function<void()> callback);
  void call_next_frame(std::function<void()> callback);

  virtual void enter_tree() {}
  virtual void ready() {}
  virtual void process(double /*dt*/) {}
  virtual void exit_tree() {}
  // Input no key handler and no GUI control consumed; return true to stop its propagation.
  virtual bool unhandled_input(const InputEvent& /*event*/) { return false; }
  // App lifecycle notice, delivered to every node in tree order.
  virtual void notification(AppNotice /*notice*/) {}

 protected:
  // Hooks for engine subclasses, called after the user-facing lifecycle calls.
  virtual void entered_tree_internal() {}
  virtual void exiting_tree_internal() {}
  // After a child was added, removed or moved (containers lay their children out again).
  virtual void children_changed() {}

 private:
  friend class SceneTree;

  void propagate_enter(SceneTree* tree);
  void propagate_ready();
  void propagate_exit();
  void structure_changed();

  std::string name_;
  Node* parent_ = nullptr;
  SceneTree* tree_ = nullptr;
  std::vector<std::unique_ptr<Node>> children_;
  bool ready_done_ = false;
  bool queued_free_ = false;
};

}  // namespace obb
