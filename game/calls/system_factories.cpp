/*
 * Keeps one process-wide registry of factories by name, which set fills and make reads to build
 * systems.
 */
#include "calls/system_factories.h"

#include <map>

namespace obb {

namespace {
std::map<std::string, SystemFactories::Factory>& factories() {
  // Built on first use, so registering works even during static initialisation.
  static std::map<std::string, SystemFactories::Factory> registry;
  return registry;
}
}  // namespace

void SystemFactories::set(const std::string& name, Factory factory) {
  if (factory) {
    factories()[name] = std::move(factory);
  } else {
    factories().erase(name);
  }
}

std::unique_ptr<Node> SystemFactories::make(const std::string& name,
                                            const std::shared_ptr<Services>& services) {
  const auto it = factories().find(name);
  if (it == factories().end())
    return nullptr;
  std::unique_ptr<Node> node = it->second(services);
  // A factory may return nullptr, which is passed on unnamed.
  if (node != nullptr)
    node->set_name(name);
  return node;
}

}  // namespace obb
