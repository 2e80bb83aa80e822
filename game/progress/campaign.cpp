/*
 * Answers which levels may be entered and notes entering and completing, over two lists of level
 * numbers. Lookups scan a whole list, so they also work on unsorted lists with repeats. Stepping
 * forward and direct entry share one gate, may_enter_campaign_level. Changes touch only this
 * object, so a caller that wants to keep them has to store them.
 */
#include "progress/campaign.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace obb {
namespace {
bool holds(const std::vector<int>& levels, int level) {
  return std::find(levels.begin(), levels.end(), level) != levels.end();
}

// Inserted before the first larger entry, unless the entry there is the level itself.
void add_ascending(std::vector<int>& levels, int level) {
  // Adding 3 to {1, 2, 5} stops at 5 and gives {1, 2, 3, 5}. Only an ascending list is sure to
  // reveal a repeat here.
  auto it = std::find_if(levels.begin(), levels.end(), [level](int e) { return e >= level; });
  if (it == levels.end() || *it != level)
    levels.insert(it, level);
}
}  // namespace

Campaign::Campaign(int level_count, int current_level, std::vector<int> completed_levels,
                   std::vector<int> unlocked_levels)
    : level_count_(level_count),
      current_level_(current_level),
      completed_(std::move(completed_levels)),
      unlocked_(std::move(unlocked_levels)) {}

Campaign Campaign::unrecorded(int level_count) {
  Campaign campaign(level_count, 1, {}, {1});
  campaign.recorded_ = false;
  return campaign;
}

bool Campaign::is_completed(int level) const {
  return holds(completed_, level);
}

bool Campaign::is_unlocked(int level) const {
  return holds(unlocked_, level);
}

int Campaign::highest_unlocked() const {
  return unlocked_.empty() ? 1 : *std::max_element(unlocked_.begin(), unlocked_.end());
}

int Campaign::starting_level() const {
  if (current_level_ < 1)
    return 1;
  return std::min(current_level_, level_count_);
}

bool Campaign::may_enter(int level) const {
  return level == 0 || may_enter_campaign_level(level);
}

bool Campaign::may_enter_campaign_level(int level) const {
  // An unrecorded campaign starts with just level 1 in its list, so the list is not consulted
  // there; the range check still applies.
  return in_campaign(level) && (!recorded_ || is_unlocked(level));
}

// The tutorial level 0 is never the next level.
std::optional<int> Campaign::next_level(int level) const {
  // The limit is tested first because level + 1 would overflow a signed int, which is undefined.
  if (level == std::numeric_limits<int>::max() || !may_enter_campaign_level(level + 1))
    return std::nullopt;
  return level + 1;
}

std::optional<int> Campaign::previous_level(int level) const {
  if (level <= 1)
    return std::nullopt;
  return level - 1;
}

bool Campaign::next_shown_open(int level) const {
  return level < level_count_ && is_completed(level);
}

void Campaign::enter(int level) {
  current_level_ = level;
  add_ascending(unlocked_, level);
}

std::optional<int> Campaign::complete(int level) {
  add_ascending(completed_, level);
  // The successor is added even past the last level: completing level 10 of 10 puts 11 in the
  // list, while unlocked_by returns nullopt.
  if (level < std::numeric_limits<int>::max())
    add_ascending(unlocked_, level + 1);
  return unlocked_by(level);
}

std::optional<int> Campaign::unlocked_by(int level) const {
  if (level == std::numeric_limits<int>::max() || !in_campaign(level + 1) ||
      !is_unlocked(level + 1))
    return std::nullopt;
  return level + 1;
}

std::vector<int> Campaign::always_unlocked(int current_level) {
  return {1, current_level};
}

// Completed {2, 5} gives 1 to 6 with the gaps filled, an empty list gives {1}, and an entry of 500
// is clamped to 99, giving 1 to 100.
std::vector<int> Campaign::repaired_unlocked(const std::vector<int>& completed_levels) {
  // The bound also keeps a hostile record from asking for billions of entries.
  const int highest =
      completed_levels.empty()
          ? 0
          : std::clamp(*std::max_element(completed_levels.begin(), completed_levels.end()), 0,
                       MAX_LEVELS);
  std::vector<int> unlocked;
  for (int level = 1; level <= highest + 1; ++level)
    unlocked.push_back(level);
  return unlocked;
}

}  // namespace obb
