/*
 * Answers questions about the system: platform name, build version, time and random bytes. The
 * platform name and the Unix time can each be overridden by an installed source, which is asked on
 * every call. Local time is derived from unix_time(), so an installed time source moves it too.
 */
#include "engine/os.h"

#include <cerrno>
#include <ctime>
#include <utility>

#include <fmt/format.h>

#if defined(__EMSCRIPTEN__)
#include <unistd.h>
#else
#include <sys/random.h>
#endif

namespace obb::os {
namespace {
UnixTimeSource& time_source() {
  static UnixTimeSource source;
  return source;
}
PlatformNameSource& platform_source() {
  static PlatformNameSource source;
  return source;
}
}  // namespace

void set_platform_name_source(PlatformNameSource source) {
  platform_source() = std::move(source);
}

// The Android test must come before the Linux one, because Android compilers define __linux__ as
// well.
std::string platform_name() {
  if (const PlatformNameSource& source = platform_source())
    return source();
#if defined(__EMSCRIPTEN__)
  return "Web";
#elif defined(__ANDROID__)
  return "Android";
#elif defined(__APPLE__)
  return "macOS";
#elif defined(_WIN32)
  return "Windows";
#elif defined(__linux__)
  return "Linux";
#else
  return "Unknown";
#endif
}

std::string version() {
#ifdef OBB_VERSION
  return OBB_VERSION;
#else
  return "";
#endif
}

std::int64_t unix_time() {
  if (const UnixTimeSource& source = time_source())
    return source();
  return static_cast<std::int64_t>(std::time(nullptr));
}

void set_unix_time_source(UnixTimeSource source) {
  time_source() = std::move(source);
}

LocalDateTime local_date_time() {
  std::time_t t = static_cast<std::time_t>(unix_time());
  std::tm tm{};
  LocalDateTime out;
  // When the conversion fails, the caller gets a default LocalDateTime.
  if (localtime_r(&t, &tm) == nullptr)
    return out;
  // The C library counts years from 1900 and months from 0, so 124 and 0 become 2024 and 1;
  // weekday 0 is Sunday.
  out.year = tm.tm_year + 1900;
  out.month = tm.tm_mon + 1;
  out.day = tm.tm_mday;
  out.hour = tm.tm_hour;
  out.minute = tm.tm_min;
  out.second = tm.tm_sec;
  out.weekday = tm.tm_wday;
  return out;
}

std::string local_date_time_iso() {
  LocalDateTime d = local_date_time();
  return fmt::format("{:04d}-{:02d}-{:02d}T{:02d}:{:02d}:{:02d}", d.year, d.month, d.day, d.hour,
                     d.minute, d.second);
}

// On false the buffer may be partly filled and must not be used. A size of 0 succeeds at once.
bool secure_random_bytes(void* buffer, std::size_t size) {
  auto* p = static_cast<unsigned char*>(buffer);
  while (size > 0) {
#if defined(__EMSCRIPTEN__)
    // A request for 600 bytes takes three rounds: 256, 256 and 88.
    std::size_t chunk = size < 256 ? size : 256;  // getentropy's limit per call
    if (getentropy(p, chunk) != 0)
      return false;
    ssize_t n = static_cast<ssize_t>(chunk);
#else
    // May return fewer bytes than asked, so the loop goes on from where it stopped; a call
    // interrupted by a signal is simply repeated.
    ssize_t n = getrandom(p, size, 0);
    if (n < 0) {
      if (errno == EINTR)
        continue;
      return false;
    }
#endif
    p += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace obb::os
