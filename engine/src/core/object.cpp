/*
 * Numbers every object and maps the numbers to live pointers, so a stale id finds null instead of
 * a dangling pointer. Ids count up from 1, which leaves 0 free to mean no object.
 */
#include "engine/object.h"

#include <unordered_map>

namespace obb {

namespace {

ObjectId next_object_id = 0;

// Built on first use, so objects created during static initialisation can already register.
std::unordered_map<ObjectId, Object*>& registry() {
  static std::unordered_map<ObjectId, Object*> objects;
  return objects;
}

}  // namespace

Object::Object() : id_(++next_object_id) {
  registry().emplace(id_, this);
}

Object::~Object() {
  unregister_object();
}

Object* Object::find(ObjectId id) {
  if (id == 0)
    return nullptr;
  const auto& objects = registry();
  const auto it = objects.find(id);
  return it == objects.end() ? nullptr : it->second;
}

void Object::unregister_object() {
  registry().erase(id_);
}

}  // namespace obb
