/*
 * Checks the platform services: clock and local dates, random bytes, version and program folder,
 * and the console capture other tests rely on. The time tests use a fixture because the time zone
 * and the time source are process-wide and would otherwise leak into later tests.
 */
#include "engine/os.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "engine/console.h"

namespace obb {
namespace {

// Runs with the local zone set to UTC so dates are the same on every machine.
class OsTime : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* tz = std::getenv("TZ");
    // An unset TZ and an empty one are different states, so the flag is kept beside the text and
    // decides between setenv and unsetenv on the way out.
    had_tz_ = tz != nullptr;
    if (had_tz_)
      old_tz_ = tz;
    setenv("TZ", "UTC", 1);
    // The C library has to read TZ again before local times follow the change.
    tzset();
  }
  void TearDown() override {
    // Done here and not only in the test, so a fixed clock is removed even when a test stops
    // early.
    os::set_unix_time_source({});
    if (had_tz_) {
      setenv("TZ", old_tz_.c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }
  bool had_tz_ = false;
  std::string old_tz_;
};

TEST_F(OsTime, LocalDateAndTimeFollowTheTimeSource) {
  os::set_unix_time_source([] { return std::int64_t{1709251199}; });  // 2024-02-29 23:59:59 UTC
  EXPECT_EQ(os::unix_time(), 1709251199);
  os::LocalDateTime d = os::local_date_time();
  EXPECT_EQ(d.year, 2024);
  EXPECT_EQ(d.month, 2);
  EXPECT_EQ(d.day, 29);
  EXPECT_EQ(d.weekday, 4);  // a Thursday
  EXPECT_EQ(os::local_date_time_iso(), "2024-02-29T23:59:59");
  // An empty source brings back the system clock. The tolerance of 2 s covers a second passing
  // between the two readings.
  os::set_unix_time_source({});
  std::int64_t now = std::time(nullptr);
  EXPECT_NEAR(static_cast<double>(os::unix_time()), static_cast<double>(now), 2.0);
}

// Two honest draws of 16 bytes are equal with a chance of 1 in 2^128, so a match means the buffers
// were not filled with random data.
TEST(Os, SecureRandomBytesDiffer) {
  unsigned char a[16] = {}, b[16] = {};
  ASSERT_TRUE(os::secure_random_bytes(a, sizeof a));
  ASSERT_TRUE(os::secure_random_bytes(b, sizeof b));
  EXPECT_NE(std::string(a, a + 16), std::string(b, b + 16));
  std::string big(1 << 20, '\0');  // more than one call's worth
  EXPECT_TRUE(os::secure_random_bytes(big.data(), big.size()));
}

TEST(Os, PlatformAndVersion) {
  EXPECT_EQ(os::platform_name(), "Linux");
  EXPECT_EQ(os::version(), OBB_VERSION);
  EXPECT_FALSE(os::version().empty());
}

// The returned folder ends with a slash, so a file name can be appended directly.
TEST(Os, ExecutableDirIsTheFolderOfThisTestProgram) {
  EXPECT_EQ(os::executable_dir(), std::string(OBB_BINARY_DIR) + "/tests/");
}

// Captures nest like a stack: the inner one takes the line alone, and its destructor gives output
// back to the outer one, which must not have seen the inner line.
TEST(Console, CaptureCollectsLinesAndRestoresThePreviousSink) {
  console::Capture outer;
  {
    console::Capture inner;
    console::print("inner line");
    EXPECT_EQ(inner.lines(), std::vector<std::string>{"inner line"});
    EXPECT_TRUE(inner.contains("inner"));
  }
  console::print("outer line");
  EXPECT_EQ(outer.lines(), std::vector<std::string>{"outer line"});
}

}  // namespace
}  // namespace obb
