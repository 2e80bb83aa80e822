// Campaign and feed progress and the difficulty ratings of the save record.
#include <algorithm>

#include "engine/os.h"
#include "progress/save_manager.h"

namespace obb {
namespace {
// The list under `key`, created when missing or unusable.
Json& list_at(Json& record, std::string_view key) {
  // A missing key and a value of another kind both fail the array test, so one branch handles
  // both; whatever stood there instead of a list is dropped.
  Json& list = record[std::string(key)];
  if (!list.is_array())
    list = Json::array();
  return list;
}
}  // namespace

// Returns a new vector in stored order, repeats included. Entries that are not numbers are
// skipped, and a missing or unusable list gives an empty result, so callers need no check of their
// own.
std::vector<int> SaveManager::level_list(std::string_view key) const {
  std::vector<int> levels;
  const Json* list = json::find(save_data, key);
  if (list && list->is_array()) {
    for (const Json& entry : *list) {
      if (entry.is_number())
        levels.push_back(json::to_int(entry));
    }
  }
  return levels;
}

int SaveManager::get_current_level() const {
  return json::get_int(save_data, "current_level", 1);
}

// Builds a new Campaign from the record on each call. Changes made to it stay in that object until
// the caller writes its lists back to save_data, as set_current_level and complete_level do.
Campaign SaveManager::campaign(int level_count) const {
  return Campaign(level_count, get_current_level(), level_list("completed_levels"),
                  level_list("unlocked_levels"));
}

void SaveManager::set_current_level(int level) {
  Campaign progress = campaign(0);
  progress.enter(level);
  // Both values are taken back from the Campaign, so its rules decide what is stored, not the raw
  // argument.
  save_data["current_level"] = progress.current_level();
  save_data["unlocked_levels"] = progress.unlocked_levels();
  save_game();
}

void SaveManager::complete_level(int level) {
  // Cleaned before, so the Campaign starts from sorted lists without repeats, and again after,
  // because its results replace the cleaned lists. The current level is left as it was.
  clean_save_arrays();
  Campaign progress = campaign(0);
  progress.complete(level);
  save_data["completed_levels"] = progress.completed_levels();
  save_data["unlocked_levels"] = progress.unlocked_levels();
  clean_save_arrays();
  save_game();
}

bool SaveManager::is_level_completed(int level) const {
  return campaign(0).is_completed(level);
}

bool SaveManager::is_level_unlocked(int level) const {
  return campaign(0).is_unlocked(level);
}

std::vector<int> SaveManager::get_completed_levels() const {
  return level_list("completed_levels");
}

std::vector<int> SaveManager::get_unlocked_levels() const {
  return level_list("unlocked_levels");
}

int SaveManager::get_highest_unlocked_level() const {
  return campaign(0).highest_unlocked();
}

void SaveManager::complete_feed_level(const std::string& feed_id) {
  Json& list = list_at(save_data, "completed_feed_levels");
  // A repeated completion adds no second entry, but the file is still written.
  if (std::find(list.begin(), list.end(), Json(feed_id)) == list.end())
    list.push_back(feed_id);
  save_game();
}

bool SaveManager::is_feed_level_completed(const std::string& feed_id) const {
  const Json* list = json::find(save_data, "completed_feed_levels");
  return list && list->is_array() &&
         std::find(list->begin(), list->end(), Json(feed_id)) != list->end();
}

// Returns 0 for a level without a rating, which cannot be mistaken for a real one because
// set_difficulty_rating stores only 1 to 5.
int SaveManager::get_difficulty_rating(const std::string& level_id) const {
  const Json* ratings = json::find(save_data, "difficulty_ratings");
  return ratings ? json::get_int(*ratings, level_id, 0) : 0;
}

void SaveManager::set_difficulty_rating(const std::string& level_id, int rating) {
  if (rating < 1 || rating > 5 || level_id.empty())
    return;
  Json& ratings = save_data["difficulty_ratings"];
  if (!ratings.is_object())
    ratings = Json::object();
  ratings[level_id] = rating;
  Json& queue = list_at(save_data, "pending_ratings");
  // Drops any entry still waiting for this level, so only the latest rating is queued: rating a
  // level 3 and then 5 leaves just the 5.
  json::erase_if(queue, [&](const Json& e) { return json::get_string(e, "level") == level_id; });
  queue.push_back(Json{{"level", level_id}, {"rating", rating}, {"ts", os::unix_time()}});
  save_game();
}

Json SaveManager::get_pending_ratings() const {
  const Json* queue = json::find(save_data, "pending_ratings");
  return queue && queue->is_array() ? *queue : Json::array();
}

void SaveManager::mark_rating_delivered(const Json& entry) {
  const Json* queue_ptr = json::find(save_data, "pending_ratings");
  if (queue_ptr && queue_ptr->is_array()) {
    Json& queue = save_data["pending_ratings"];
    std::string level = json::get_string(entry, "level");
    std::int64_t ts = json::get_int64(entry, "ts");
    // Level and time must both match. If an entry with ts 100 is being sent and the player rates
    // the level again at 105, confirming the first leaves the newer entry in the queue.
    json::erase_if(queue, [&](const Json& e) {
      return json::get_string(e, "level") == level && json::get_int64(e, "ts") == ts;
    });
  }
  save_game();
}

}  // namespace obb
