#include <cstdint>
#include <vector>

#include "engine/dump.h"

namespace obb {

namespace {

struct Entry {
  std::string name;
  ObjectId owner = 0;  // 0: a section of the run, removed by name
  DumpRegistry::Section section;
};

// In the order of adding: for a name the last live entry wins.
std::vector<Entry>& entries() {
  static std::vector<Entry> registry;
  return registry;
}

bool live(const Entry& e) {
  return e.owner == 0 || Object::is_alive(e.owner);
}

void forget_dead_entries() {
  std::erase_if(entries(), [](const Entry& e) { return !live(e); });
}

void put(ObjectId owner, const std::string& name, DumpRegistry::Section section) {
  forget_dead_entries();
  std::erase_if(entries(), [&](const Entry& e) { return e.owner == owner && e.name == name; });
  if (section)
    entries().push_back(Entry{name, owner, std::move(section)});
}

}  // namespace

void DumpRegistry::add_section(const Object* owner, const std::string& name, Section section) {
  // An owner that is already gone would never show its section.
  if (owner == nullptr || !Object::is_alive(owner->object_id()))
    return;
  put(owner->object_id(), name, std::move(section));
}

void DumpRegistry::add_section(const std::string& name, Section section) {
  put(0, name, std::move(section));
}

void DumpRegistry::remove_section(const std::string& name) {
  std::erase_if(entries(), [&](const Entry& e) { return e.owner == 0 && e.name == name; });
}

bool DumpRegistry::has_section(const std::string& name) {
  forget_dead_entries();
  for (const Entry& e : entries()) {
    if (e.name == name)
      return true;
  }
  return false;
}

nlohmann::json DumpRegistry::build() {
  forget_dead_entries();
  // A copy: a section may add or remove sections while it runs.
  const std::vector<Entry> snapshot = entries();
  nlohmann::json out = nlohmann::json::object();
  for (const Entry& e : snapshot) {
    if (live(e))
      out[e.name] = e.section();
  }
  return out;
}

}  // namespace obb
