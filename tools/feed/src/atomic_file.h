// Files replaced whole: the text goes to a temporary file beside the target, is flushed to disk
// and renamed over it, so a reader (the server, a crash) sees the old file or the new one, never
// half of one.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "files.h"

namespace obb::feed {

bool write_file_atomically(const std::filesystem::path& path, const std::string& text);
// Files are read whole with the level tool's reader.
using levels::read_text;

}  // namespace obb::feed
