#include <map>

#include "engine/dump.h"

namespace obb {

namespace {
std::map<std::string, DumpRegistry::Section>& sections() {
  static std::map<std::string, DumpRegistry::Section> registry;
  return registry;
}
}  // namespace

void DumpRegistry::add_section(const std::string& name, Section section) {
  if (section) {
    sections()[name] = std::move(section);
  } else {
    sections().erase(name);
  }
}

void DumpRegistry::remove_section(const std::string& name) {
  sections().erase(name);
}

bool DumpRegistry::has_section(const std::string& name) {
  return sections().count(name) > 0;
}

nlohmann::json DumpRegistry::build() {
  nlohmann::json out = nlohmann::json::object();
  // A copy: a section may add or remove sections while it runs.
  const auto snapshot = sections();
  for (const auto& [name, section] : snapshot)
    out[name] = section();
  return out;
}

}  // namespace obb
