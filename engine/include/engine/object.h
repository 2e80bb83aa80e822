// engine/src/core: identity and liveness for everything the game keeps references to. Every object
// gets an id that is never reused in the run; a Handle<T> remembers only that id, so asking a
// handle whether its object still exists is always safe, even long after the object was freed.
#pragma once

#include <cstdint>

namespace obb {

using ObjectId = std::uint64_t;  // 0 is never a live object

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  ObjectId object_id() const { return id_; }

  // The live object with this id, or nullptr once it is gone (or is being destroyed).
  static Object* find(ObjectId id);
  static bool is_alive(ObjectId id) { return find(id) != nullptr; }

 protected:
  // Takes the object out of the liveness registry ahead of its destruction, so that handles read
  // as dead while its destructors run. Idempotent; the destructor does it anyway.
  void unregister_object();

 private:
  ObjectId id_;
};

// Weak reference by id. get() returns nullptr once the object has been freed.
template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(T* object) : id_(object ? object->object_id() : 0) {}  // NOLINT: implicit on purpose

  bool alive() const { return Object::is_alive(id_); }
  T* get() const { return static_cast<T*>(Object::find(id_)); }
  T* operator->() const { return get(); }
  explicit operator bool() const { return alive(); }
  ObjectId id() const { return id_; }
  void reset() { id_ = 0; }
  bool operator==(const Handle& o) const { return id_ == o.id_; }

 private:
  ObjectId id_ = 0;
};

}  // namespace obb
