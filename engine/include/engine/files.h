// engine/src/io: file access for the game: the read-only packaged data and the per-user writable
// directory.
//
// A path names its root by its form: "user://levels/x.json" is in the user directory, any other
// path ("puzzles/level_1.json") is relative to the packaged data root. Paths must stay inside
// their root: absolute paths and ".." segments are refused (false / nullopt and a console line),
// because parts of paths come from outside (feed ids).
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace obb::files {

inline constexpr std::string_view USER_PREFIX = "user://";

// Set once by the app from --data-dir and --user-dir (filesystem folders).
void set_data_root(const std::string& dir);
void set_user_dir(const std::string& dir);
const std::string& data_root();
const std::string& user_dir();

// "user://" + relative path.
std::string user_path(std::string_view relative);
bool is_user_path(std::string_view path);

// The filesystem path a game path stands for, or "" when the path is refused. For libraries
// that open files themselves (images, sounds, fonts).
std::string resolve(std::string_view path);

// Whether a regular file or folder exists there.
bool exists(std::string_view path);
bool is_file(std::string_view path);
// The whole file, or nullopt when it is missing or unreadable.
std::optional<std::string> read(std::string_view path);
// The names of the entries of a folder (files and folders, without "." and ".."), sorted as
// text; nullopt when the folder cannot be listed. "" or "user://" lists the root itself.
std::optional<std::vector<std::string>> list(std::string_view folder);

// Writing (user directory only). write() replaces the file atomically: the text goes to a
// temporary file beside it, is flushed to disk and renamed over the old file, so a crash or a
// full disk leaves either the old or the new file, never a torn one. False on any failure, with
// the old file untouched; the reason then goes to `error` when given.
bool write(std::string_view path, std::string_view text, std::error_code* error = nullptr);
// Removes the temporary files that write() of `path` left behind when the process died during a
// write ("name.tmp" and six more characters) and that were last changed at least `min_age` ago; a
// younger one may belong to another instance writing at this moment. Returns how many went.
int remove_stale_temporaries(std::string_view path, std::chrono::seconds min_age);
// Creates the folder and any missing parents; true when it exists afterwards.
bool make_dirs(std::string_view folder);
// Removes a file (or an empty folder); true when nothing is there afterwards.
bool remove(std::string_view path);
// Renames within the user directory, replacing `to` if it exists.
bool rename(std::string_view from, std::string_view to);

// Called after every change that write(), make_dirs(), remove() or rename() made to the user
// directory; a backend whose folder is only a copy of the real store (the browser's) flushes
// it there. An empty function removes the listener.
using ChangeListener = std::function<void()>;
void set_change_listener(ChangeListener listener);

}  // namespace obb::files
