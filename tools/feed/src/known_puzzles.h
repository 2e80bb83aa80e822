// The puzzles a feed must not repeat, by their canonical forms (puzzle/puzzle_form.h): those its
// manifest holds already and the campaign's levels, each form with the name of its holder.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>

namespace obb::feed {

class KnownPuzzles {
 public:
  // Who holds the form (a feed id, or "campaign " and a file name); nullptr when nobody does.
  const std::string* holder(const std::string& form) const;
  // Records the form under its holder; a form held already keeps its first holder.
  void add(const std::string& form, const std::string& holder);
  // Adds every level file of a campaign folder (each *.json but the solution files) that reads as
  // a level; the number added, or empty when the folder cannot be listed.
  std::optional<int> add_campaign(const std::filesystem::path& dir);

 private:
  std::unordered_map<std::string, std::string> holders_;
};

// The canonical form of the level in a file; empty when it cannot be read as a level.
std::optional<std::string> level_file_form(const std::filesystem::path& path);

// The packaged campaign: data/puzzles beside the program when it is there (a build tree), else in
// the installed data folder.
std::filesystem::path default_campaign_dir();

}  // namespace obb::feed
