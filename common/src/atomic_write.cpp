/*
 * Carries out a whole-file replacement as a chain of system calls sharing one error code. The
 * first failure is kept and skips the remaining steps except closing and removing the temporary
 * file. Folder syncing comes last and cannot change the result.
 */
#include "obb/atomic_write.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <random>
#include <string>

namespace obb {

namespace {

// A name beside `path` that no other writer uses: open() with O_EXCL decides, so a clash only
// costs another try. The random part mixes in a per-process counter, for threads that write
// beside each other.
std::string temp_name(const std::filesystem::path& path) {
  static constexpr std::string_view LETTERS =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  static std::atomic<unsigned> counter{0};
  std::random_device device;
  std::uint64_t bits = (static_cast<std::uint64_t>(device()) << 32) ^ device() ^
                       (static_cast<std::uint64_t>(counter++) * 0x9E3779B97F4A7C15ULL);
  std::string name = path.string() + ".tmp";
  for (std::size_t i = 0; i < TEMP_SUFFIX_LENGTH; ++i) {
    // Takes base-62 digits, lowest first: bits of 64 give "B", "B", then "A" four times.
    name += LETTERS[bits % LETTERS.size()];
    bits /= LETTERS.size();
  }
  return name;
}

int write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR)
      continue;
    if (n < 0)
      return errno;
    // Without this, a write that makes no progress would loop forever.
    if (n == 0)
      return EIO;
    // A write may be partial: 4 of 10 bytes taken leaves 6 for the next pass.
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return 0;
}

}  // namespace

std::error_code write_file_atomically(const std::filesystem::path& path, std::string_view bytes,
                                      unsigned mode) {
  std::string temp;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temp = temp_name(path);
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0 && errno != EEXIST)
      return {errno, std::generic_category()};
  }
  if (fd < 0)
    return std::make_error_code(std::errc::file_exists);
  int code = write_all(fd, bytes);
  // Must precede the rename, or a crash could leave the target name on unwritten data.
  if (code == 0 && ::fsync(fd) != 0)
    code = errno;
  // Closes even after a failure, keeping the earlier error.
  if (::close(fd) != 0 && code == 0)
    code = errno;
  if (code == 0 && ::rename(temp.c_str(), path.c_str()) != 0)
    code = errno;
  if (code != 0) {
    ::unlink(temp.c_str());
    return {code, std::generic_category()};
  }
  sync_folder(path.parent_path());
  return {};
}

void sync_folder(const std::filesystem::path& folder) {
  // A bare file name has an empty parent path, meaning the current directory.
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

}  // namespace obb
