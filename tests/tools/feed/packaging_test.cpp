// The systemd units shipped under packaging/ verify with systemd-analyze, pointed at the built
// obb-feed instead of the installed one.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Copies each unit into a temporary folder with the binary's path replaced, then verifies all the
// copies in one call.
TEST(PackagingTest, TheFeedUnitsVerifyAgainstTheBuiltBinary) {
  if (std::system("command -v systemd-analyze >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "systemd-analyze is not installed (scripts/install-deps installs systemd)";
  obb::test::TempDir dir;
  std::string units;
  for (const char* name :
       {"obb-feed-serve.service", "obb-feed-publish.service", "obb-feed-publish.timer"}) {
    std::ifstream in(fs::path(OBB_SOURCE_DIR) / "packaging" / name);
    ASSERT_TRUE(in) << name;
    std::stringstream text;
    text << in.rdbuf();
    std::string unit = text.str();
    const std::string installed = "/usr/local/bin/obb-feed";
    // systemd-analyze checks that the program a service starts exists and is executable, so the
    // installed path would fail on a machine that has only the build.
    for (size_t at = unit.find(installed); at != std::string::npos; at = unit.find(installed, at))
      unit.replace(at, installed.size(), OBB_FEED_BINARY);
    // The temporary stream closes at the end of this statement, so the copy is complete on disk
    // before systemd-analyze reads it.
    std::ofstream(dir.path() / name) << unit;
    units += " '" + (dir.path() / name).string() + "'";
  }
  const std::string log = (dir.path() / "verify.log").string();
  const int status =
      std::system(("systemd-analyze verify" + units + " >'" + log + "' 2>&1").c_str());
  std::ifstream in(log);
  std::stringstream output;
  output << in.rdbuf();
  EXPECT_EQ(status, 0) << output.str();
  // Standard error went to the log too, so a warning fails the test even when the exit status is
  // 0.
  EXPECT_EQ(output.str(), "");
}

}  // namespace
