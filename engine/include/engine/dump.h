// engine/src/automation: the state dump of automation runs (`dump PATH`): one JSON object, one
// section per subsystem. A section belongs to the object that added it and goes with it, as a
// signal connection does, so nobody keeps a list of names to take out again. When two live owners
// add the same name, the later one is shown; once it goes, the earlier one shows again.
#pragma once

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/object.h"

namespace obb {

class DumpRegistry {
 public:
  using Section = std::function<nlohmann::json()>;

  // Adds (or replaces) `owner`'s section `name`; `section` is called each time a dump is written,
  // as long as `owner` lives.
  static void add_section(const Object* owner, const std::string& name, Section section);
  // A section of the run itself (no owner): it lives until removed with remove_section.
  static void add_section(const std::string& name, Section section);
  static void remove_section(const std::string& name);
  // True when a live section of that name would be written.
  static bool has_section(const std::string& name);

  // Every live section, keyed by name.
  static nlohmann::json build();
};

}  // namespace obb
