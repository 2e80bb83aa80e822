// The state dump of automation runs (`dump PATH`): one JSON object, one section per subsystem.
// Each subsystem adds its own section when it exists and removes it when it goes, so later work
// extends the dump without touching the others.
#pragma once

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace obb {

class DumpRegistry {
 public:
  using Section = std::function<nlohmann::json()>;

  // Adds (or replaces) the section `name`; `section` is called each time a dump is written.
  static void add_section(const std::string& name, Section section);
  static void remove_section(const std::string& name);
  static bool has_section(const std::string& name);

  // Every section, keyed by name.
  static nlohmann::json build();
};

}  // namespace obb
