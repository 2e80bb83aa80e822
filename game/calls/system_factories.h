// The systems a controller makes at start-up whose classes live in folders the gameplay does not
// include (menus, level select, feed, hints). The app registers one factory per node name before
// the first scene starts; a name without a factory is a system this build does not have, and the
// start-up step that would make it skips it. A factory makes its system for the scene's services
// and enters it there under the calls it answers, so that the others reach it by type.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "calls/services.h"
#include "engine/node.h"

namespace obb {

class SystemFactories {
 public:
  using Factory = std::function<std::unique_ptr<Node>(const std::shared_ptr<Services>&)>;

  // Registers (or, with an empty factory, forgets) the factory of the system named `name`.
  static void set(const std::string& name, Factory factory);
  // A new system of that name, entered in `services`, or nullptr when none is registered.
  static std::unique_ptr<Node> make(const std::string& name,
                                    const std::shared_ptr<Services>& services);
};

}  // namespace obb
