// The player's progress and preferences across runs: the save file game_save.json (campaign
// progress, feed completions, ratings and the queue of ratings still to send) and the settings
// file settings.cfg, both in the user directory. Every change is written at once.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/json.h"
#include "engine/node.h"
#include "engine/signal.h"
#include "progress/campaign.h"

namespace obb {

class SaveManager : public Node {
 public:
  static constexpr std::string_view SAVE_PATH = "user://game_save.json";
  static constexpr std::string_view BACKUP_PATH = "user://game_save.json.bak";
  static constexpr std::string_view SETTINGS_PATH = "user://settings.cfg";
  // seconds_since_pause() when no pause was ever recorded: above every skip window.
  static constexpr std::int64_t NEVER_PAUSED_SECONDS = std::int64_t{1} << 30;
  // Temporary files of an interrupted write this old are removed at start; a younger one may be
  // another instance's write in progress.
  static constexpr std::chrono::seconds STALE_TEMP_AGE{60};

  SaveManager();

  // The save record as held in memory (written as the save file).
  Json save_data;

  // The settings record (written as the settings file).
  bool sound_enabled = true;
  std::string gradient_type = "background";
  bool first_time_playing = true;
  std::int64_t celebration_index = 0;
  std::string device_id;
  std::int64_t last_pause_unix = 0;

  Signal<> save_loaded;   // a save file was read
  Signal<> save_created;  // a fresh record was written

  // Progress.
  int get_current_level() const;
  void set_current_level(int level);
  void complete_level(int level);
  bool is_level_completed(int level) const;
  bool is_level_unlocked(int level) const;
  std::vector<int> get_completed_levels() const;
  std::vector<int> get_unlocked_levels() const;
  int get_highest_unlocked_level() const;
  void complete_feed_level(const std::string& feed_id);
  bool is_feed_level_completed(const std::string& feed_id) const;
  void reset_all_progress();
  void fix_corrupted_save();
  // The recorded progress in a campaign of `level_count` levels. What entering and completing a
  // level write does not depend on the count.
  Campaign campaign(int level_count) const;

  // Ratings.
  int get_difficulty_rating(const std::string& level_id) const;
  void set_difficulty_rating(const std::string& level_id, int rating);
  Json get_pending_ratings() const;  // a JSON array of {"level", "rating", "ts"}
  void mark_rating_delivered(const Json& entry);

  // Settings.
  bool is_sound_enabled() const { return sound_enabled; }
  void set_sound_enabled(bool enabled);
  const std::string& get_gradient_type() const { return gradient_type; }
  void set_gradient_type(const std::string& type);
  bool is_first_time_playing() const { return first_time_playing; }
  void set_first_time_playing(bool first);
  int next_celebration_index(int count);
  std::string get_device_id();
  void note_app_paused();
  std::int64_t seconds_since_pause() const;

  // Files.
  bool save_game();
  bool load_game();
  void create_new_save();
  Json merge_save_data(const Json& loaded) const;
  void clean_save_arrays();
  bool save_settings();
  void load_settings();

  // The record of a first start, before any file is read.
  static Json fresh_record();

 private:
  void keep_unreadable_save(const std::string* text);
  std::vector<int> level_list(std::string_view key) const;
};

}  // namespace obb
