// The save file: reading, merging with the record in memory, cleaning and writing.
#include "progress/save_manager.h"

#include <algorithm>

#include "engine/console.h"
#include "engine/exit_code.h"
#include "engine/files.h"
#include "engine/os.h"

namespace obb {
namespace {
constexpr std::string_view LEVEL_LISTS[] = {"completed_levels", "unlocked_levels"};

// Numbers of either form (2 and 2.0) are one kind, so a loaded value replaces the default only
// when it can be read the way the game reads that key.
bool same_kind(const Json& a, const Json& b) {
  return (a.is_number() && b.is_number()) || a.type() == b.type();
}

bool holds_number(const Json& list, int level) {
  const double v = level;
  return std::any_of(list.begin(), list.end(),
                     [v](const Json& e) { return json::to_double(e) == v; });
}

bool has_level_lists(const Json& record) {
  return std::all_of(std::begin(LEVEL_LISTS), std::end(LEVEL_LISTS), [&](std::string_view key) {
    const Json* list = json::find(record, key);
    return list && list->is_array();
  });
}
}  // namespace

SaveManager::SaveManager() : Node("SaveManager"), save_data(fresh_record()) {}

Json SaveManager::fresh_record() {
  return Json{{"current_level", 1},
              {"completed_levels", Json::array()},
              {"unlocked_levels", Json::array({1})},
              {"completed_feed_levels", Json::array()},
              {"total_play_time", 0.0},
              {"game_version", "1.0"},
              {"save_date", ""},
              {"was_game_loaded", false},
              {"difficulty_ratings", Json::object()},
              {"pending_ratings", Json::array()}};
}

bool SaveManager::load_game() {
  files::remove_stale_temporaries(SAVE_PATH, STALE_TEMP_AGE);
  if (!files::exists(SAVE_PATH)) {
    console::print("No save file found, creating new save data");
    create_new_save();
    return false;
  }
  std::optional<std::string> text = files::read(SAVE_PATH);
  if (!text) {
    console::print("ERROR: Failed to open save file for reading: " + files::resolve(SAVE_PATH));
    keep_unreadable_save(nullptr);
    save_data = fresh_record();
    return false;
  }
  std::optional<Json> loaded = json::parse_object(*text);
  if (!loaded) {
    console::print("ERROR: Failed to parse save file JSON");
    keep_unreadable_save(&*text);
    create_new_save();
    return false;
  }
  save_data = merge_save_data(*loaded);
  clean_save_arrays();
  save_loaded.emit();
  return true;
}

// A save that cannot be read may still be rescued by a later version or by hand: keep the first
// such file beside the new one instead of letting the fresh record replace it.
void SaveManager::keep_unreadable_save(const std::string* text) {
  if (files::exists(BACKUP_PATH)) {
    console::print("An earlier backup exists, the unreadable save is not kept: " +
                   files::resolve(BACKUP_PATH));
    return;
  }
  bool kept = text ? files::write(BACKUP_PATH, *text) : files::rename(SAVE_PATH, BACKUP_PATH);
  if (kept) {
    console::print("Kept the unreadable save file as " + files::resolve(BACKUP_PATH));
  }
}

Json SaveManager::merge_save_data(const Json& loaded) const {
  Json merged = save_data.is_object() ? save_data : fresh_record();
  for (const auto& [key, value] : loaded.items()) {
    auto it = merged.find(key);
    if (it != merged.end() && same_kind(*it, value)) {
      *it = value;
    }
  }
  for (std::string_view key : LEVEL_LISTS) {
    Json& list = merged[std::string(key)];
    if (!list.is_array())
      list = Json::array();
    json::erase_if(list, [](const Json& e) { return !e.is_number(); });
  }
  Json& unlocked = merged["unlocked_levels"];
  // A current level that is not a number reads as 1, which is listed anyway.
  for (int level : Campaign::always_unlocked(json::to_int(merged["current_level"], 1))) {
    if (!holds_number(unlocked, level))
      unlocked.push_back(level);
  }
  for (std::string_view key : LEVEL_LISTS) {
    Json& list = merged[std::string(key)];
    std::stable_sort(list.begin(), list.end(), [](const Json& a, const Json& b) {
      return json::to_double(a) < json::to_double(b);
    });
  }
  return merged;
}

void SaveManager::clean_save_arrays() {
  for (std::string_view key : LEVEL_LISTS) {
    auto it = save_data.find(key);
    if (it == save_data.end() || !it->is_array())
      continue;
    // Sorted first, so that repeats are neighbours: a hostile save with huge lists must not cost
    // a search of the kept values per entry.
    std::vector<int> levels;
    levels.reserve(it->size());
    for (const Json& entry : *it) {
      if (entry.is_number())
        levels.push_back(json::to_int(entry));
    }
    std::sort(levels.begin(), levels.end());
    levels.erase(std::unique(levels.begin(), levels.end()), levels.end());
    *it = levels;
  }
}

bool SaveManager::save_game() {
  if (!has_level_lists(save_data)) {
    console::print("ERROR: Save data is corrupted! Missing required fields.");
    return false;
  }
  save_data["save_date"] = os::local_date_time_iso();
  if (!files::write(SAVE_PATH, json::dump(save_data))) {
    console::print("ERROR: Failed to open save file for writing: " + files::resolve(SAVE_PATH));
    exit_code::report_failed_write();
    return false;
  }
  return true;
}

void SaveManager::create_new_save() {
  save_data = fresh_record();
  save_data.erase("was_game_loaded");
  save_data["save_date"] = os::local_date_time_iso();
  save_game();
  save_created.emit();
}

void SaveManager::reset_all_progress() {
  save_data = Json{{"current_level", 1},
                   {"completed_levels", Json::array()},
                   {"unlocked_levels", Json::array({1})},
                   {"total_play_time", 0.0},
                   {"game_version", "1.0"},
                   {"save_date", os::local_date_time_iso()}};
  save_game();
}

void SaveManager::fix_corrupted_save() {
  if (!save_data.is_object())
    save_data = fresh_record();
  for (std::string_view key : LEVEL_LISTS) {
    Json& list = save_data[std::string(key)];
    if (!list.is_array())
      list = Json::array();
  }
  clean_save_arrays();
  save_data["current_level"] = json::get_int(save_data, "current_level", 1);
  save_data["unlocked_levels"] = Campaign::repaired_unlocked(level_list("completed_levels"));
  save_game();
}

}  // namespace obb
