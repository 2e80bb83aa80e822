/*
 * Each frame advances the virtual clock one tick before the tree runs, then turns a pending
 * termination request into a quit.
 */
#include "headless_host.h"

#include "engine/clock.h"
#include "engine/scene_tree.h"
#include "termination.h"

namespace obb {

void HeadlessHost::run_frame() {
  Clock& clock = Clock::main();
  clock.advance_tick();
  tree_.frame_at(clock.now_seconds());
  if (termination::requested())
    tree_.quit();
}

bool HeadlessHost::screenshot(const std::string& path, std::string& error) {
  return offscreen_.save_png(tree_, path, error);
}

}  // namespace obb
