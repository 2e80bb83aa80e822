// The rules of progress through the campaign, as a value: which levels are unlocked and completed,
// the level play starts on, where the next and previous steps lead, and what entering or
// completing a level adds to the lists. It reads no file and knows no scene: the save record
// holds the lists it is made from and stores what it changes.
#pragma once

#include <optional>
#include <vector>

namespace obb {

class Campaign {
 public:
  // No campaign has more levels than this.
  static constexpr int MAX_LEVELS = 99;

  // `level_count` campaign levels, numbered from 1 (0 is the tutorial level), with the recorded
  // current level and lists. The lists are taken as they are, repeats and order included.
  Campaign(int level_count, int current_level, std::vector<int> completed_levels,
           std::vector<int> unlocked_levels);
  // Progress that is not recorded: every level from 1 to the count may be entered, though only
  // level 1 counts as unlocked and none as completed.
  static Campaign unrecorded(int level_count);

  int level_count() const { return level_count_; }
  int current_level() const { return current_level_; }
  const std::vector<int>& completed_levels() const { return completed_; }
  const std::vector<int>& unlocked_levels() const { return unlocked_; }

  bool is_completed(int level) const;
  bool is_unlocked(int level) const;
  // The largest unlocked level; 1 when none is.
  int highest_unlocked() const;

  // The current level brought into 1 .. count (0, the tutorial, when there is no level at all).
  int starting_level() const;
  // Navigation may enter the tutorial level 0 and an unlocked level of the campaign.
  bool may_enter(int level) const;
  // Where the next and previous steps from `level` lead; nullopt when they are refused.
  std::optional<int> next_level(int level) const;
  std::optional<int> previous_level(int level) const;
  // The HUD's next button leads on from `level` once it is completed and a level follows it.
  bool next_shown_open(int level) const;
  // The main menu's level select leads somewhere once a second level is unlocked.
  bool offers_level_select() const { return unlocked_.size() > 1; }

  // Entering a level makes it the current one and unlocks it.
  void enter(int level);
  // Completing a level records it and unlocks the one after it. Returns unlocked_by(level).
  std::optional<int> complete(int level);
  // The campaign level that completing `level` unlocks: the one after it when it exists and is
  // unlocked.
  std::optional<int> unlocked_by(int level) const;

  // The levels a loaded record lists as unlocked whatever it says: 1 and its current level.
  static std::vector<int> always_unlocked(int current_level);
  // The unlocked list a repair rebuilds from the completed levels: 1 up to one past the highest.
  static std::vector<int> repaired_unlocked(const std::vector<int>& completed_levels);

 private:
  bool in_campaign(int level) const { return level >= 1 && level <= level_count_; }
  bool may_enter_campaign_level(int level) const;

  int level_count_;
  int current_level_;
  std::vector<int> completed_;
  std::vector<int> unlocked_;
  bool recorded_ = true;
};

}  // namespace obb
