// onebigblob: the game. Until the game's own scenes are wired in, it shows the engine's demo.
#include <memory>

#include "command_line.h"
#include "engine/demo_scene.h"

int main(int argc, char** argv) {
  obb::CommandLine command_line = obb::parse_command_line(argc, argv);
  if (command_line.exit_code)
    return *command_line.exit_code;
  obb::App app(command_line.options);
  return app.run([] { return std::make_unique<obb::DemoScene>(); });
}
