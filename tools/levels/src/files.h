// Whole-file reading and writing, and where a level's solution files lie.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace obb::levels {

std::optional<std::string> read_text(const std::filesystem::path& path);
// Replaces the file whole through a temporary file and a rename; on failure the old file is left
// as it was and the reason is returned (an empty code on success).
std::error_code write_text(const std::filesystem::path& path, const std::string& text);

// "level_3.json" -> "level_3"; the stem every solution name starts from.
std::string level_stem(const std::filesystem::path& level);
// The solution file names of a level: stem + "_solution.json", then stem + "_solution_K.json".
std::filesystem::path solution_path(const std::filesystem::path& level, int index);
// The solution files beside a level: names that begin with stem + "_solution" and end in ".json",
// sorted as text (the primary first).
std::vector<std::filesystem::path> existing_solutions(const std::filesystem::path& level);

}  // namespace obb::levels
