/*
 * Writes the text to a temporary file, syncs it and renames it over the target. Any failure before
 * the rename leaves the target as it was, and the temporary file is removed.
 */
#include "atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace obb::feed {

namespace fs = std::filesystem;

bool write_file_atomically(const fs::path& path, const std::string& text) {
  // Beside the target, since a rename cannot cross file systems; the process id keeps two
  // processes apart.
  const fs::path temp = path.string() + ".tmp-" + std::to_string(::getpid());
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0)
    return false;
  std::size_t done = 0;
  bool ok = true;
  while (ok && done < text.size()) {
    // A write may take only part of the text, so the loop goes on from what was done.
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    ok = n > 0;
    if (ok)
      done += static_cast<std::size_t>(n);
  }
  ok = ok && ::fsync(fd) == 0;
  // close comes first in the expression, so the descriptor is released even after an earlier
  // error.
  ok = ::close(fd) == 0 && ok;
  if (ok)
    ok = std::rename(temp.c_str(), path.c_str()) == 0;
  if (!ok) {
    std::error_code ec;
    fs::remove(temp, ec);
  }
  return ok;
}

}  // namespace obb::feed
