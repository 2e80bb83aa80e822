/*
 * Turns a path into a real file under one of two roots: the user directory when it starts with
 * USER_PREFIX, the data folder otherwise. Reading goes through resolve_checked(), while operations
 * that change files go through resolve_user(), which lets only user paths pass. Successful changes
 * then call one shared listener. The roots and the listener are process-wide, and paths are
 * refused until their root is set.
 */
#include "engine/files.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include <fmt/format.h>

#include "engine/console.h"
#include "obb/atomic_write.h"

namespace obb::files {
namespace fs = std::filesystem;

namespace {
std::string& data_root_storage() {
  static std::string root;
  return root;
}
ChangeListener& change_listener() {
  static ChangeListener listener;
  return listener;
}

void notify_change() {
  if (const ChangeListener& listener = change_listener())
    listener();
}

std::string& user_dir_storage() {
  static std::string dir;
  return dir;
}

struct Resolved {
  fs::path path;
  bool user = false;
};

// A relative path stays inside its root when it is not absolute and no segment is "..".
bool stays_inside(std::string_view relative) {
  // System calls end a path at a null, so the file opened would differ from the name checked.
  if (relative.find('\0') != std::string_view::npos)
    return false;
  // Joining an absolute path onto the root would drop the root, so a leading separator of either
  // kind is refused.
  if (!relative.empty() && (relative.front() == '/' || relative.front() == '\\'))
    return false;
  std::size_t start = 0;
  // The segments of "a/.." are "a" (0 to 1) and ".." (2 to 4), and the second refuses the path;
  // "a..b" is one segment and passes. `start` may equal the size, which gives an empty last
  // segment.
  while (start <= relative.size()) {
    std::size_t end = relative.find_first_of("/\\", start);
    if (end == std::string_view::npos)
      end = relative.size();
    if (relative.substr(start, end - start) == "..")
      return false;
    start = end + 1;
  }
  return true;
}

// The prefix picks the root and is cut off first, so the check sees only the part below the root.
// A refusal is printed here; the caller just gets nullopt.
std::optional<Resolved> resolve_checked(std::string_view path) {
  Resolved out;
  std::string_view relative = path;
  out.user = is_user_path(path);
  if (out.user)
    relative.remove_prefix(USER_PREFIX.size());
  const std::string& root = out.user ? user_dir_storage() : data_root_storage();
  if (!stays_inside(relative)) {
    console::print(fmt::format("Files: refused a path outside its folder: {}", path));
    return std::nullopt;
  }
  if (root.empty()) {
    console::print(
        fmt::format("Files: no {} set for {}", out.user ? "user directory" : "data folder", path));
    return std::nullopt;
  }
  out.path = fs::path(root) / fs::path(std::string(relative));
  return out;
}

std::optional<fs::path> resolve_user(std::string_view path, std::string_view what) {
  std::optional<Resolved> r = resolve_checked(path);
  if (!r)
    return std::nullopt;
  if (!r->user) {
    console::print(fmt::format("Files: cannot {} packaged data: {}", what, path));
    return std::nullopt;
  }
  return r->path;
}

}  // namespace

void set_change_listener(ChangeListener listener) {
  change_listener() = std::move(listener);
}

void set_data_root(const std::string& dir) {
  data_root_storage() = dir;
}
void set_user_dir(const std::string& dir) {
  user_dir_storage() = dir;
}
const std::string& data_root() {
  return data_root_storage();
}
const std::string& user_dir() {
  return user_dir_storage();
}

std::string user_path(std::string_view relative) {
  return std::string(USER_PREFIX) + std::string(relative);
}

bool is_user_path(std::string_view path) {
  return path.starts_with(USER_PREFIX);
}

std::string resolve(std::string_view path) {
  std::optional<Resolved> r = resolve_checked(path);
  return r ? r->path.string() : std::string();
}

bool exists(std::string_view path) {
  std::optional<Resolved> r = resolve_checked(path);
  std::error_code ec;
  return r && fs::exists(r->path, ec);
}

bool is_file(std::string_view path) {
  std::optional<Resolved> r = resolve_checked(path);
  std::error_code ec;
  return r && fs::is_regular_file(r->path, ec);
}

std::optional<std::string> read(std::string_view path) {
  std::optional<Resolved> r = resolve_checked(path);
  std::error_code ec;
  // A directory can open as a stream on some systems, so anything but a regular file is turned
  // away first.
  if (!r || !fs::is_regular_file(r->path, ec))
    return std::nullopt;
  std::ifstream in(r->path, std::ios::binary);
  if (!in)
    return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  // An empty file is not an error: the insertion above then sets the fail bit on `text`, not the
  // bad bit on `in`, and the result is an empty string.
  if (in.bad())
    return std::nullopt;
  return std::move(text).str();
}

std::optional<std::vector<std::string>> list(std::string_view folder) {
  std::optional<Resolved> r = resolve_checked(folder);
  if (!r)
    return std::nullopt;
  std::error_code ec;
  fs::directory_iterator it(r->path, ec);
  if (ec)
    return std::nullopt;
  std::vector<std::string> names;
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    names.push_back(it->path().filename().string());
  }
  // A failed increment makes the iterator equal to the end, so the loop just stops; this check
  // keeps a partial list from passing as complete.
  if (ec)
    return std::nullopt;
  std::sort(names.begin(), names.end());
  return names;
}

bool write(std::string_view path, std::string_view text, std::error_code* error) {
  auto fail = [&](int code) {
    if (error)
      *error = std::error_code(code, std::generic_category());
    console::print(fmt::format("Files: cannot write {}: {}", path, std::strerror(code)));
    return false;
  };
  std::optional<fs::path> target = resolve_user(path, "write");
  // resolve_user() has already printed the reason, so only the error code is filled in here.
  if (!target) {
    if (error)
      *error = std::make_error_code(std::errc::permission_denied);
    return false;
  }
  // Saves are private to their player: a new file is readable by its owner only.
  const std::error_code code = write_file_atomically(*target, text, 0600);
  if (code)
    return fail(code.value());
  notify_change();
  return true;
}

// Looks in the target's folder for names made of its file name, ".tmp" and exactly
// TEMP_SUFFIX_LENGTH more characters: for "save.json" they start with "save.json.tmp". Returns how
// many it removed, and notifies once for all of them.
int remove_stale_temporaries(std::string_view path, std::chrono::seconds min_age) {
  std::optional<fs::path> target = resolve_user(path, "clean up beside");
  if (!target)
    return 0;
  const std::string prefix = target->filename().string() + ".tmp";
  const auto now = fs::file_time_type::clock::now();
  std::error_code ec;
  fs::directory_iterator it(target->parent_path(), ec);
  int removed = 0;
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.size() != prefix.size() + TEMP_SUFFIX_LENGTH || !name.starts_with(prefix))
      continue;
    std::error_code entry_ec;
    if (!it->is_regular_file(entry_ec))
      continue;
    const auto changed = it->last_write_time(entry_ec);
    // A recent file may belong to a write still in progress, so it is left alone, as is one whose
    // age cannot be read.
    if (entry_ec || now - changed < min_age)
      continue;
    if (fs::remove(it->path(), entry_ec)) {
      console::print(fmt::format("Files: removed a temporary file left by an interrupted write: {}",
                                 it->path().string()));
      ++removed;
    }
  }
  if (removed > 0)
    notify_change();
  return removed;
}

bool make_dirs(std::string_view folder) {
  std::optional<fs::path> target = resolve_user(folder, "create folders in");
  if (!target)
    return false;
  std::error_code ec;
  // create_directories() returns false when the folder is already there: no change to announce,
  // yet the call still succeeds through the check below.
  if (fs::create_directories(*target, ec))
    notify_change();
  return fs::is_directory(*target, ec);
}

bool remove(std::string_view path) {
  std::optional<fs::path> target = resolve_user(path, "remove");
  if (!target)
    return false;
  std::error_code ec;
  if (fs::remove(*target, ec))
    notify_change();
  // Removing a file that does not exist sets no error, so it counts as success, but without a
  // notification.
  return !ec && !fs::exists(*target, ec);
}

bool rename(std::string_view from, std::string_view to) {
  std::optional<fs::path> source = resolve_user(from, "rename");
  std::optional<fs::path> target = resolve_user(to, "rename");
  if (!source || !target)
    return false;
  std::error_code ec;
  fs::rename(*source, *target, ec);
  if (ec) {
    console::print(fmt::format("Files: cannot rename {} to {}: {}", from, to, ec.message()));
    return false;
  }
  sync_folder(target->parent_path());
  notify_change();
  return true;
}

}  // namespace obb::files
