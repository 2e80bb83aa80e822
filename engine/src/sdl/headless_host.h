// The headless backend: no window and no audio device; frames run on the virtual clock only as
// fast as the script asks for them, and pixels are made only for a screenshot.
#pragma once

#include "engine/script_runner.h"
#include "offscreen_renderer.h"

namespace obb {

class HeadlessHost : public ScriptHost {
 public:
  explicit HeadlessHost(SceneTree& tree) : tree_(tree) {}

  SceneTree& tree() override { return tree_; }
  void run_frame() override;
  bool screenshot(const std::string& path, std::string& error) override;

 private:
  SceneTree& tree_;
  OffscreenRenderer offscreen_;
};

}  // namespace obb
