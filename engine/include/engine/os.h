// engine/src/io: facts about the machine and the moment: platform, time, secure randomness,
// version.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace obb::os {

// "Linux", "Windows", "macOS", "Android", "iOS", "Web".
std::string platform_name();
// Tests that need a phone's behaviour replace the name (an empty function restores the real one).
using PlatformNameSource = std::function<std::string()>;
void set_platform_name_source(PlatformNameSource source);

// The game's version text from the build ("" when unset).
std::string version();

// Seconds since 1970-01-01 UTC. Headless runs and tests may replace the source (an empty
// function restores the system clock).
std::int64_t unix_time();
using UnixTimeSource = std::function<std::int64_t()>;
void set_unix_time_source(UnixTimeSource source);

struct LocalDateTime {
  int year = 1970;
  int month = 1;  // 1..12
  int day = 1;    // 1..31
  int hour = 0;
  int minute = 0;
  int second = 0;
  int weekday = 4;  // 0 = Sunday
};
// The local date and time of unix_time().
LocalDateTime local_date_time();
// "YYYY-MM-DDTHH:MM:SS" of local_date_time(), no time zone.
std::string local_date_time_iso();

// Fills the buffer from the operating system's cryptographically secure source; false when it
// cannot (the buffer is then not to be used).
bool secure_random_bytes(void* buffer, std::size_t size);

// The folder the running program was started from, with a trailing separator; "" when the
// platform cannot tell.
std::string executable_dir();

// The deployment the game was served from: a setting of the web page's config.json (read before
// the game starts), "" when it has none; and whether the page came over https, where the browser
// refuses plain-http requests. The desktop has no deployment: "" and false.
std::string deployment_setting(const std::string& key);
bool served_over_https();

}  // namespace obb::os
