// Real files in a fresh temporary data root and user directory, a fixed clock (changeable by
// the test) and the local zone set to UTC, so dates written into files are known.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <string>

#include "engine/os.h"
#include "file_roots.h"

namespace obb::test {

class ProgressTest : public ::testing::Test {
 protected:
  static constexpr std::int64_t START_TIME = 1709251199;  // 2024-02-29T23:59:59 UTC
  static constexpr const char* START_DATE = "2024-02-29T23:59:59";

  void SetUp() override {
    if (const char* tz = std::getenv("TZ"))
      old_tz_ = tz;
    setenv("TZ", "UTC", 1);
    tzset();
    os::set_unix_time_source([this] { return now; });
  }
  void TearDown() override {
    os::set_unix_time_source({});
    if (old_tz_) {
      setenv("TZ", old_tz_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }

  std::int64_t now = START_TIME;
  FileRoots roots;

 private:
  std::optional<std::string> old_tz_;
};

}  // namespace obb::test
