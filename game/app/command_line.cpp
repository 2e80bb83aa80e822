/*
 * Turns the program's arguments into a CommandLine and finds the default folders. CLI11 fills the
 * options first; the values it cannot judge, the window size and the date, are then checked by
 * hand, and folders still empty get their defaults last. Any early end, be it help, version or a
 * bad value, sets exit_code and returns at once, so the caller must look at exit_code before using
 * the options.
 */
#include "command_line.h"

#include <CLI/CLI.hpp>
#include <cstdlib>
#include <filesystem>
#include <regex>

#include "engine/exit_code.h"
#include "engine/os.h"
#include "obb/iso_date.h"

namespace obb {

namespace {

constexpr const char* PROGRAM_NAME = "onebigblob";
constexpr int MAX_WINDOW_SIDE = 16384;

// "WxH" -> the two sides, or an error message.
std::string parse_window(const std::string& text, int& width, int& height) {
  // At most five digits a side keeps std::stoi within int. "720x1280" gives 720 and 1280, while
  // "0x100" matches the form but fails the range check below.
  static const std::regex form(R"(^([0-9]{1,5})x([0-9]{1,5})$)");
  std::smatch m;
  if (!std::regex_match(text, m, form))
    return "--window: expected WxH, e.g. 720x1280";
  width = std::stoi(m[1].str());
  height = std::stoi(m[2].str());
  if (width < 1 || height < 1 || width > MAX_WINDOW_SIDE || height > MAX_WINDOW_SIDE) {
    return "--window: each side must be between 1 and " + std::to_string(MAX_WINDOW_SIDE);
  }
  return "";
}

// "YYYY-MM-DD" of a real calendar day, or an error message.
std::string check_today(const std::string& text) {
  return is_iso_date(text) ? "" : "--today: expected a date YYYY-MM-DD, e.g. 2025-06-01";
}

}  // namespace

std::string default_data_dir() {
  namespace fs = std::filesystem;
  if (const std::string base = os::executable_dir(); !base.empty()) {
    const fs::path beside = fs::path(base) / "data";
    // With an error code, is_directory reports an unreadable path as false instead of throwing,
    // and the installed folder is used.
    std::error_code ec;
    if (fs::is_directory(beside, ec))
      return beside.string();
  }
  return OBB_INSTALL_DATA_DIR;
}

std::string default_user_dir() {
  // A relative XDG_DATA_HOME is ignored, as the XDG rules ask, and HOME is tried next. The result
  // is empty when neither variable helps, so callers must expect that.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg != nullptr && xdg[0] == '/')
    return std::string(xdg) + "/" + PROGRAM_NAME;
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] != '\0')
    return std::string(home) + "/.local/share/" + PROGRAM_NAME;
  return "";
}

CommandLine parse_command_line(int argc, char** argv) {
  CommandLine result;
  AppOptions& o = result.options;
  o.program_name = PROGRAM_NAME;
  // Parsed into a local so that o.seed is touched only when the flag was given; the option's count
  // tells "--seed 0" from no seed at all.
  std::uint64_t seed = 0;
  std::string window;

  CLI::App cli{"One Big Blob: slide the pieces until they merge into one big blob."};
  cli.set_version_flag("--version", std::string(PROGRAM_NAME) + " " + os::version());
  cli.add_flag("--headless", o.headless,
               "run without a window or audio device, on a virtual clock of 1/60 s frames");
  cli.add_option("--script", o.script_path, "play the automation commands of FILE, then quit")
      ->check(CLI::ExistingFile);
  auto* seed_option =
      cli.add_option("--seed", seed, "seed the process-wide random generator with N");
  // The directory check runs only on a folder given by flag; the default filled in at the end is
  // not checked here.
  cli.add_option("--data-dir", o.data_dir,
                 "the packaged data folder (default: data/ beside the binary, else " +
                     std::string(OBB_INSTALL_DATA_DIR) + ")")
      ->check(CLI::ExistingDirectory);
  cli.add_option("--user-dir", o.user_dir,
                 "the folder for progress and settings (default: $XDG_DATA_HOME/onebigblob)");
  cli.add_option("--today", result.today,
                 "the date YYYY-MM-DD the calendar and the feed take as today");
  cli.add_flag("--dev-keys", result.dev_keys,
               "answer the developer keys: F1 new game without confirmation, F2 repair the save, "
               "D and I piece drawing, T test pieces (off for players)");
  bool no_layer_cache = false;
  cli.add_flag("--no-layer-cache", no_layer_cache,
               "draw every piece on every frame of the window, without its kept pictures of the "
               "pieces that did not change (a developer aid for comparing the drawing)");
  cli.add_option("--window", window,
                 "window size WxH (default 540x960; headless 720x1280, the logical view)");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // --help and --version end here too, with CLI11's code 0; every other error is a bad command
    // line, whatever CLI11 numbers it.
    const int code = cli.exit(e);
    result.exit_code = code == 0 ? exit_code::NORMAL : exit_code::BAD_COMMAND_LINE;
    return result;
  }
  if (seed_option->count() > 0)
    o.seed = seed;
  o.layer_cache = !no_layer_cache;
  // Without the flag the width and height already in AppOptions stay as they are. On an error they
  // may have been overwritten, but the exit code ends the run.
  if (!window.empty()) {
    const std::string error = parse_window(window, o.window_width, o.window_height);
    if (!error.empty()) {
      std::fprintf(stderr, "%s\nRun with --help for more information.\n", error.c_str());
      result.exit_code = exit_code::BAD_COMMAND_LINE;
      return result;
    }
  }
  if (!result.today.empty()) {
    if (const std::string error = check_today(result.today); !error.empty()) {
      std::fprintf(stderr, "%s\nRun with --help for more information.\n", error.c_str());
      result.exit_code = 2;
      return result;
    }
  }
  if (o.data_dir.empty())
    o.data_dir = default_data_dir();
  if (o.user_dir.empty())
    o.user_dir = default_user_dir();
  return result;
}

}  // namespace obb
