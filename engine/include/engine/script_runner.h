// engine/src/automation: plays an automation script against the scene tree of a running app. Every
// command that sends input delivers its events and then runs one frame, so each press, move and
// release is seen in a frame of its own, as a real finger's would be.
#pragma once

#include <string>

#include "engine/script.h"

namespace obb {

class SceneTree;

// What the runner drives: the app's backend.
class ScriptHost {
 public:
  virtual ~ScriptHost() = default;
  virtual SceneTree& tree() = 0;
  // Advances the clock one frame (1/60 s) and runs that frame.
  virtual void run_frame() = 0;
  // A PNG of the logical view; false with `error` set when it cannot be written.
  virtual bool screenshot(const std::string& path, std::string& error) = 0;
};

class ScriptRunner {
 public:
  explicit ScriptRunner(ScriptHost& host) : host_(host) {}

  // Runs the lines until the last one, `quit` or the game quitting. Returns 0, or prints
  // "script:LINE: message" and returns 1 when a command cannot be carried out.
  int run(const script::Parsed& script);

 private:
  // Each returns "" or the error message of the line.
  std::string execute(const script::Command& command);
  void frames(int count);
  void touch(script::TouchPhase phase, Vec2 at);
  void swipe(Vec2 from, Vec2 to, int frames);
  void click(Vec2 at);
  void key(const std::string& name);
  std::string tap_button(const std::string& target);
  std::string dump(const std::string& path);
  std::string netwait(double seconds);

  ScriptHost& host_;
  Vec2 touch_at_;
  bool quit_ = false;
};

}  // namespace obb
