/*
 * Reads and writes whole files, and derives a level's solution file names from its stem, both to
 * build one path and to find those already on disk.
 */
#include "files.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "obb/atomic_write.h"

namespace obb::levels {

namespace fs = std::filesystem;

std::optional<std::string> read_text(const fs::path& path) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec))
    return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in)
    return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  // An empty file gives an empty string, not nullopt: inserting no characters sets failbit on
  // `text`, not on `in`.
  if (in.bad())
    return std::nullopt;
  return text.str();
}

std::error_code write_text(const fs::path& path, const std::string& text) {
  return write_file_atomically(path, text);
}

std::string level_stem(const fs::path& level) {
  return level.stem().string();
}

fs::path solution_path(const fs::path& level, int index) {
  const std::string suffix =
      index <= 1 ? "_solution.json" : "_solution_" + std::to_string(index) + ".json";
  return level.parent_path() / (level_stem(level) + suffix);
}

std::vector<fs::path> existing_solutions(const fs::path& level) {
  std::vector<std::string> names;
  const std::string prefix = level_stem(level) + "_solution";
  fs::path dir = level.parent_path();
  // A bare file name has an empty parent, which cannot be iterated.
  if (dir.empty())
    dir = ".";
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    const std::string name = entry.path().filename().string();
    if (name.size() >= prefix.size() + 5 && name.starts_with(prefix) && name.ends_with(".json")) {
      names.push_back(name);
    }
  }
  // '.' sorts before '_', so "_solution.json" precedes "_solution_2.json"; as text,
  // "_solution_10.json" also precedes "_solution_2.json".
  std::sort(names.begin(), names.end());
  std::vector<fs::path> paths;
  for (const std::string& name : names)
    paths.push_back(level.parent_path() / name);
  return paths;
}

}  // namespace obb::levels
