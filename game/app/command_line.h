// The game's command line: flags for automation runs, folders and the window.
#pragma once

#include <optional>
#include <string>

#include "engine/app.h"

namespace obb {

struct CommandLine {
  AppOptions options;
  // --today: the date the calendar and the feed take as today ("" = the device's date).
  std::string today;
  // --dev-keys: the developer keys F1, F2, D, I and T answer; without it they do nothing.
  bool dev_keys = false;
  // Set when the process should end at once (after --help, --version or a bad flag).
  std::optional<int> exit_code;
};

// Parses the arguments; help, the version and errors are printed here.
CommandLine parse_command_line(int argc, char** argv);

// Defaults: the data/ folder beside the binary, else the installed data folder; the user folder
// $XDG_DATA_HOME/onebigblob, else ~/.local/share/onebigblob.
std::string default_data_dir();
std::string default_user_dir();

}  // namespace obb
