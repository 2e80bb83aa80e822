// onebigblob: the game. It opens in the title scene.
#include "app/scenes.h"
#include "command_line.h"
#include "feed/calendar_dates.h"

int main(int argc, char** argv) {
  obb::CommandLine command_line = obb::parse_command_line(argc, argv);
  if (command_line.exit_code)
    return *command_line.exit_code;
  obb::feed::set_today(command_line.today);
  obb::register_system_factories();
  obb::register_feed_systems();
  obb::App app(command_line.options);
  const bool dev_keys = command_line.dev_keys;
  // The scene is made inside the callback because make_first_scene puts the analytics object under
  // the current tree's root, and skips that step when no tree exists.
  return app.run([dev_keys] { return obb::make_first_scene(dev_keys); });
}
