// The app driven headless by a script, in process: the engine's own demo scene, the screenshot
// and the dump the automation writes, and a script that fails.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/app.h"
#include "engine/demo_scene.h"
#include "golden_image.h"
#include "temp_dir.h"

namespace obb {
namespace {

// Runs the demo scene under the given script and returns the app's exit code. Script and user
// directory both live in the caller's temporary directory, and the seed is fixed so that runs can
// be compared.
int run_script(const test::TempDir& dir, const std::string& script) {
  dir.write("script.txt", script);
  AppOptions options;
  options.headless = true;
  options.script_path = (dir.path() / "script.txt").string();
  options.seed = 7;
  options.data_dir = std::string(OBB_BINARY_DIR) + "/data";
  options.user_dir = (dir.path() / "user").string();
  return App(options).run([] { return std::make_unique<DemoScene>(); });
}

TEST(HeadlessApp, ScreenshotOfTheDemoSceneMatchesTheGoldenImage) {
  test::TempDir dir;
  const std::string shot = (dir.path() / "demo.png").string();
  const std::string dump = (dir.path() / "state.json").string();
  ASSERT_EQ(run_script(dir, "frames 2\nscreenshot " + shot + "\ndump " + dump + "\nquit\n"), 0);

  // An empty string means the images match; any other result is shown in the failure message.
  EXPECT_EQ(test::compare_with_golden(
                shot, std::string(OBB_SOURCE_DIR) + "/tests/engine/app/golden/demo_scene.png"),
            "");
  // With exceptions turned off, a malformed dump parses to a discarded value, which the object
  // check below reports as an ordinary failure.
  const nlohmann::json state = nlohmann::json::parse(dir.read("state.json"), nullptr, false);
  ASSERT_TRUE(state.is_object());
  EXPECT_EQ(state.value("user_dir", ""), (dir.path() / "user").string());
  EXPECT_TRUE(state.contains("scene"));
}

// Runs one script twice in the same directory and compares the images byte for byte. The script
// has no quit command, so this also expects a run to end with 0 when its commands are used up.
TEST(HeadlessApp, TheSameScriptGivesTheSameBytes) {
  test::TempDir dir;
  const std::string script = "wait 0.5\nscreenshot " + (dir.path() / "a.png").string() +
                             "\nwait 0.25\nscreenshot " + (dir.path() / "b.png").string() + "\n";
  ASSERT_EQ(run_script(dir, script), 0);
  // Keep the first images in memory, since the second run writes to the same paths.
  const std::string first_a = dir.read("a.png");
  const std::string first_b = dir.read("b.png");
  ASSERT_EQ(run_script(dir, script), 0);
  EXPECT_EQ(dir.read("a.png"), first_a);
  EXPECT_EQ(dir.read("b.png"), first_b);
}

// Covers three failures: an unknown command after a valid one, a screenshot into a directory that
// does not exist, and a script file that is not there.
TEST(HeadlessApp, BadScriptsAndFailingCommandsExitNonZero) {
  test::TempDir dir;
  EXPECT_NE(run_script(dir, "frames 1\nfly away\n"), 0);
  EXPECT_NE(run_script(dir, "screenshot " + (dir.path() / "missing" / "x.png").string() + "\n"), 0);
  // The options are built by hand because run_script would create the script it points to.
  AppOptions options;
  options.headless = true;
  options.script_path = (dir.path() / "no-such-script.txt").string();
  options.user_dir = (dir.path() / "user").string();
  EXPECT_NE(App(options).run([] { return std::make_unique<DemoScene>(); }), 0);
}

}  // namespace
}  // namespace obb
