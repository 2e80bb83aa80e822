/*
 * Maps canonical puzzle forms to the name of their holder and fills that map from a folder of
 * level files. Each file's text is parsed to a board and reduced to its form; a failure on the way
 * leaves that file out.
 */
#include "known_puzzles.h"

#include <algorithm>
#include <vector>

#include "atomic_file.h"
#include "puzzle/level_file.h"
#include "puzzle/puzzle_form.h"

namespace obb::feed {

namespace fs = std::filesystem;

const std::string* KnownPuzzles::holder(const std::string& form) const {
  const auto it = holders_.find(form);
  // Points into the map; unordered_map keeps its elements in place when it rehashes, so later adds
  // leave the pointer valid.
  return it == holders_.end() ? nullptr : &it->second;
}

void KnownPuzzles::add(const std::string& form, const std::string& holder) {
  holders_.emplace(form, holder);
}

std::optional<int> KnownPuzzles::add_campaign(const fs::path& dir) {
  std::error_code ec;
  fs::directory_iterator it(dir, ec);
  if (ec)
    return std::nullopt;
  std::vector<fs::path> files;
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec)
      return std::nullopt;
    const fs::path& p = it->path();
    const std::string name = p.filename().string();
    // The match may sit anywhere in the name: 7.json is kept, 7_solution.json is passed over.
    if (p.extension() == ".json" && name.find("_solution") == std::string::npos)
      files.push_back(p);
  }
  // In name order, so that a form two files share is always held by the same one.
  std::sort(files.begin(), files.end());
  int added = 0;
  for (const fs::path& p : files) {
    if (const std::optional<std::string> form = level_file_form(p)) {
      add(*form, "campaign " + p.filename().string());
      // Counts files, not distinct forms: two files sharing a form add 2 here but one entry to the
      // map.
      ++added;
    }
  }
  return added;
}

std::optional<std::string> level_file_form(const fs::path& path) {
  const std::optional<std::string> text = read_text(path);
  if (!text)
    return std::nullopt;
  const std::optional<puzzle::Board> board = puzzle::read_level_board(*text);
  if (!board)
    return std::nullopt;
  return puzzle::canonical_form(*board);
}

fs::path default_campaign_dir() {
  std::error_code ec;
  // The link names the running binary, so the result does not depend on the working directory.
  const fs::path program = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    const fs::path beside = program.parent_path() / "data" / "puzzles";
    if (fs::is_directory(beside, ec))
      return beside;
  }
  return fs::path(OBB_INSTALL_DATA_DIR) / "puzzles";
}

}  // namespace obb::feed
