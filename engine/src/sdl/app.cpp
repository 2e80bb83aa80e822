/*
 * Runs the game from start to exit code: it applies the options, reads the script, starts SDL, and
 * builds the scene tree with either a headless or a window host. A script or a headless run goes
 * through ScriptRunner on virtual time, while other runs use the window's own loop on real time.
 * The host refers to the tree and the window needs SDL, so they are torn down in the order host,
 * tree, SDL.
 */
#include "engine/app.h"

#include <SDL.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "desktop_window.h"
#include "engine/audio.h"
#include "engine/clock.h"
#include "engine/console.h"
#include "engine/dump.h"
#include "engine/exit_code.h"
#include "engine/files.h"
#include "engine/os.h"
#include "engine/random.h"
#include "engine/script_runner.h"
#include "engine/visible_buttons.h"
#include "event_translator.h"
#include "headless_host.h"
#include "heap_pages.h"
#include "termination.h"

namespace obb {

namespace {

// Set at the start of App::run(); until then is_headless() answers false.
bool headless_run = false;

// A variable that is set but empty counts as unset.
bool has_display() {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  if (driver != nullptr && *driver != '\0')
    return true;  // the user picked one: let SDL try it
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 != nullptr && *x11 != '\0') || (wayland != nullptr && *wayland != '\0');
}

void print_no_display(const std::string& program, const std::string& reason) {
  console::print("There is no display to open the game's window on (" + reason + ").");
  console::print("Run it in a virtual X server:  xvfb-run -s \"-screen 0 1280x1024x24\" " +
                 program);
  console::print("or without a window at all:    " + program + " --headless --script FILE");
}

// Prints the reason itself for an unreadable file or a parse error, so the caller only has to
// choose the exit code.
bool read_script(const std::string& program, const std::string& path, script::Parsed& parsed) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    console::print(program + ": cannot read the script '" + path + "'");
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  parsed = script::parse(text.str());
  if (!parsed.ok()) {
    console::print(parsed.error);
    return false;
  }
  return true;
}

}  // namespace

App::App(AppOptions options) : options_(std::move(options)) {}

bool App::is_headless() {
  return headless_run;
}

int App::run(SceneTree::SceneFactory first_scene) {
  headless_run = options_.headless;
  if (!headless_run)
    heap_pages::use_large_pages();
  exit_code::clear_failed_write();
  audio::set_headless(headless_run);  // headless runs record their sounds and vibrations
  files::set_data_root(options_.data_dir);
  files::set_user_dir(options_.user_dir);
  // A failure here is only reported, and the run goes on.
  if (!files::make_dirs(files::user_path(""))) {
    console::print(options_.program_name + ": cannot create the user folder '" + options_.user_dir +
                   "'; progress will not be kept");
  }
  if (options_.seed)
    seed_global(*options_.seed);

  script::Parsed parsed;
  // Read before SDL starts, so a bad script returns with nothing to shut down.
  if (!options_.script_path.empty() &&
      !read_script(options_.program_name, options_.script_path, parsed))
    return exit_code::SCRIPT_ERROR;
  if (!headless_run && !has_display()) {
    print_no_display(options_.program_name, "neither DISPLAY nor WAYLAND_DISPLAY is set");
    return 1;
  }

  // Hints are set before SDL_Init; the video driver in particular is chosen there.
  EventTranslator::configure_hints();
  if (headless_run)
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    if (headless_run) {
      console::print(options_.program_name + ": cannot start SDL: " + SDL_GetError());
    } else {
      print_no_display(options_.program_name, SDL_GetError());
    }
    return 1;
  }
  termination::install();
  int code = exit_code::NORMAL;
  {
    // This inner scope destroys the tree before SDL_Quit() below.
    SceneTree tree;
    register_dump_sections(tree);
    // A headless run counts as scripted even with no script path; ScriptRunner then gets the
    // default-constructed parsed.
    const bool scripted = headless_run || !options_.script_path.empty();
    Clock::main().use_virtual(scripted);
    if (scripted) {
      // Everything that reads time reads the frame count: a run replays identically.
      const std::int64_t start = os::unix_time();
      // The real time is read once, before the source is replaced, and then moves with the ticks:
      // after 150 ticks it is start + 2, as 150 / 60 drops the remainder.
      os::set_unix_time_source(
          [start] { return start + static_cast<std::int64_t>(Clock::main().ticks() / 60); });
    }
    std::unique_ptr<ScriptHost> host;
    if (headless_run) {
      // A size of zero or less selects the default.
      const int w = options_.window_width > 0 ? options_.window_width : HEADLESS_WIDTH;
      const int h = options_.window_height > 0 ? options_.window_height : HEADLESS_HEIGHT;
      tree.set_screen_size(LogicalView::fit(w, h).size());
      host = std::make_unique<HeadlessHost>(tree);
    } else {
      auto window = std::make_unique<DesktopWindow>(tree, options_.layer_cache);
      std::string error;
      const int w = options_.window_width > 0 ? options_.window_width : DESKTOP_WIDTH;
      const int h = options_.window_height > 0 ? options_.window_height : DESKTOP_HEIGHT;
      // After a failed open the code stays 1, so the scene is never shown, but the clean-up below
      // still runs.
      if (!window->open(w, h, error)) {
        print_no_display(options_.program_name, error);
        code = 1;
      }
      host = std::move(window);
    }
    if (code == exit_code::NORMAL) {
      tree.change_scene(std::move(first_scene));
      tree.frame_at(Clock::main().now_seconds());  // the scene draws before the first command
      if (scripted) {
        code = ScriptRunner(*host).run(parsed);
      } else {
        // The cast holds because a run that isn't scripted isn't headless either, so the host is a
        // DesktopWindow.
        static_cast<DesktopWindow&>(*host).run();
      }
    }
    host.reset();
    // The "scene" and "buttons" callbacks hold a reference to the local tree, so they have to go
    // before it does.
    DumpRegistry::remove_section("scene");
    DumpRegistry::remove_section("user_dir");
    DumpRegistry::remove_section("buttons");
    os::set_unix_time_source({});
  }
  // Read before uninstall(), while the handlers are still in place.
  const bool terminated = termination::requested();
  termination::uninstall();
  SDL_Quit();
  // A failed script outranks a lost write, which outranks the signal that ended the run.
  if (code != exit_code::NORMAL)
    return code;
  if (exit_code::write_failed())
    return exit_code::WRITE_FAILED;
  return terminated ? exit_code::TERMINATED : exit_code::NORMAL;
}

// Captures tree by reference, so run() must remove these sections before the tree is destroyed.
void App::register_dump_sections(SceneTree& tree) {
  // Defaults; the game replaces "scene" with its own name for the scene it shows.
  DumpRegistry::add_section("scene", [&tree]() -> nlohmann::json {
    return tree.current_scene() ? tree.current_scene()->name() : std::string();
  });
  DumpRegistry::add_section("user_dir", [] { return nlohmann::json(files::user_dir()); });
  DumpRegistry::add_section("buttons", [&tree] { return buttons_dump(tree); });
}

}  // namespace obb
