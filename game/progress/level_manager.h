// Which level is being played (a campaign level by number, 0 the tutorial, or a downloaded feed
// level by id), how many campaign levels exist, moving between them under the unlocking rule,
// recording completions, and the paths of the level's files.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/node.h"
#include "engine/signal.h"
#include "progress/campaign.h"
#include "progress/save_manager.h"
#include "puzzle/level_file.h"

namespace obb {

class LevelManager : public Node {
 public:
  static constexpr std::string_view FEED_LEVELS_DIR = "user://levels/";
  // The campaign is counted up to this many files.
  static constexpr int MAX_COUNTED_LEVELS = Campaign::MAX_LEVELS;

  LevelManager();

  int current_level = 1;
  int max_level = 20;
  std::string levels_directory = "puzzles/";
  Handle<SaveManager> save_manager;
  double current_difficulty = 1.0;
  bool feed_mode = false;
  std::string current_feed_id;
  std::string current_feed_title;

  Signal<int> level_changed;   // the level in play changed; argument: current_level
  Signal<> level_completed;    // a completion was recorded
  Signal<int> level_unlocked;  // completing a campaign level unlocked this existing level

  void ready() override;

  void initialize_with_save_manager(SaveManager* save);
  int count_available_levels();

  std::string get_current_level_path() const;
  std::string get_level_json_path(int level) const;
  std::vector<std::string> get_solution_json_paths(int level) const;

  bool next_level();
  bool previous_level();
  void reset_level();
  bool set_level(int level);
  void enter_feed_level(const std::string& feed_id, const std::string& title = "");
  void exit_feed_mode();
  std::string get_feed_display_name() const;
  void complete_level();
  void reset_all_progress();

  int get_current_level() const { return current_level; }
  int get_max_level() const { return max_level; }
  bool is_level_completed(int level) const;
  bool is_level_unlocked(int level) const;
  std::vector<int> get_unlocked_levels() const;
  std::vector<int> get_completed_levels() const;
  int get_highest_unlocked_level() const;
  // The progression rules over the save's record, or over none without a save manager; the
  // screens ask it where their buttons lead.
  Campaign campaign() const;
  double get_current_difficulty() const { return current_difficulty; }
  // The difficulty of campaign level `level`: from the level kept in memory when the board was
  // built from its file, else read from that file.
  double get_difficulty_for_level(int level) const;

  // The level file the board was last built from, as it was read (nullopt: it could not be read),
  // so that nothing reads it again while its level is played: the hints and the stars take it
  // from here.
  void keep_loaded_level(const std::string& path, std::optional<puzzle::LevelFile> level);
  // The level kept for `path`; nullptr when the board was not built from that file or the file
  // could not be read.
  const puzzle::LevelFile* get_loaded_level(const std::string& path) const;

 private:
  std::string campaign_path(int level) const;
  void go_to(int level);

  std::string loaded_path_;  // "" until a board is built
  std::optional<puzzle::LevelFile> loaded_level_;
};

}  // namespace obb
