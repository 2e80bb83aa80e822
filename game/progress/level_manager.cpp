/*
 * Tracks the level in play and announces it through signals. Campaign moves leave feed mode, ask a
 * Campaign value whether the step is allowed, and then go through go_to. Feed levels fill the feed
 * fields and leave current_level alone, so the campaign position is still there afterwards. The
 * rules are given max_level, so the files should be counted before the save is attached; otherwise
 * the starting level is limited by the old count.
 */
#include "progress/level_manager.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "engine/console.h"
#include "engine/files.h"
#include "progress/level_loader.h"

namespace obb {

LevelManager::LevelManager() : Node("LevelManager") {}

void LevelManager::ready() {
  count_available_levels();
}

// With a null save current_level stays as it is. Otherwise it is set without emitting
// level_changed or calling set_current_level on the save.
void LevelManager::initialize_with_save_manager(SaveManager* save) {
  save_manager = save;
  if (!save)
    return;
  current_level = campaign().starting_level();
}

// Files for levels 1, 2 and 4 give a count of 2, and a missing level 1 gives 0.
int LevelManager::count_available_levels() {
  int count = 0;
  // A gap ends the campaign.
  for (int n = 1; n <= MAX_COUNTED_LEVELS && files::is_file(campaign_path(n)); ++n)
    count = n;
  console::print(fmt::format("Found {} levels", count));
  max_level = count;
  return count;
}

std::string LevelManager::campaign_path(int level) const {
  return fmt::format("{}level_{}.json", levels_directory, level);
}

std::string LevelManager::get_current_level_path() const {
  return get_level_json_path(current_level);
}

std::string LevelManager::get_level_json_path(int level) const {
  // In feed mode the level argument is ignored and the feed id alone picks the file.
  if (feed_mode)
    return std::string(FEED_LEVELS_DIR) + current_feed_id + ".json";
  return campaign_path(level);
}

std::vector<std::string> LevelManager::get_solution_json_paths(int level) const {
  std::vector<std::string> paths;
  if (feed_mode) {
    std::string path = std::string(FEED_LEVELS_DIR) + current_feed_id + "_solution.json";
    if (files::is_file(path))
      paths.push_back(path);
    return paths;
  }
  std::optional<std::vector<std::string>> names = files::list(levels_directory);
  if (!names)
    return paths;
  // "level_3_solution" never matches level 30's files; the primary file "..._solution.json"
  // sorts before its alternates because "." sorts before "_" and the digits.
  std::string prefix = fmt::format("level_{}_solution", level);
  for (const std::string& name : *names) {
    if (name.starts_with(prefix) && name.ends_with(".json")) {
      paths.push_back(levels_directory + name);
    }
  }
  std::sort(paths.begin(), paths.end());
  return paths;
}

// Each call returns a separate value: changing it does not change the save, and a copy taken
// earlier does not show later progress.
Campaign LevelManager::campaign() const {
  const SaveManager* save = save_manager.get();
  return save ? save->campaign(max_level) : Campaign::unrecorded(max_level);
}

void LevelManager::go_to(int level) {
  current_level = level;
  if (SaveManager* save = save_manager.get())
    save->set_current_level(level);
  // Emitted last, so a handler that reads current_level finds the new level and the save has
  // already been told.
  level_changed.emit(level);
}

bool LevelManager::next_level() {
  // Feed mode ends even if the step is then refused, so a false result can still change what
  // get_current_level_path returns.
  exit_feed_mode();
  const std::optional<int> next = campaign().next_level(current_level);
  if (!next)
    return false;
  go_to(*next);
  return true;
}

bool LevelManager::previous_level() {
  exit_feed_mode();
  const std::optional<int> previous = campaign().previous_level(current_level);
  if (!previous)
    return false;
  go_to(*previous);
  return true;
}

void LevelManager::reset_level() {
  // Feed mode is kept, so a handler that asks for the current path gets the same file again.
  level_changed.emit(current_level);
}

bool LevelManager::set_level(int level) {
  exit_feed_mode();
  if (!campaign().may_enter(level))
    return false;
  go_to(level);
  return true;
}

void LevelManager::enter_feed_level(const std::string& feed_id, const std::string& title) {
  feed_mode = true;
  current_feed_id = feed_id;
  current_feed_title = title;
  // The argument is still the campaign number; a handler needs feed_mode, set above, to tell that
  // a feed level is in play.
  level_changed.emit(current_level);
}

void LevelManager::exit_feed_mode() {
  feed_mode = false;
  current_feed_id.clear();
  current_feed_title.clear();
}

std::string LevelManager::get_feed_display_name() const {
  return current_feed_title.empty() ? current_feed_id : current_feed_title;
}

void LevelManager::complete_level() {
  SaveManager* save = save_manager.get();
  if (feed_mode) {
    if (save)
      save->complete_feed_level(current_feed_id);
    level_completed.emit();
    console::print("Feed level " + current_feed_id + " completed!");
    // Returning here keeps a feed completion from marking current_level as completed.
    return;
  }
  // The copy keeps the printed number right even if a signal handler moves current_level.
  int completed = current_level;
  if (save) {
    // The save has to record the completion first, because unlocked_by names the next level only
    // once it is unlocked. Replaying a level whose successor is already open emits level_unlocked
    // again.
    save->complete_level(completed);
    if (const std::optional<int> next = campaign().unlocked_by(completed))
      level_unlocked.emit(*next);
  }
  level_completed.emit();
  console::print(fmt::format("Level {} completed!", completed));
}

void LevelManager::reset_all_progress() {
  SaveManager* save = save_manager.get();
  // Without a save nothing happens at all: feed mode stays on and no signal is sent.
  if (!save)
    return;
  exit_feed_mode();
  save->reset_all_progress();
  current_level = 1;
  level_changed.emit(1);
}

bool LevelManager::is_level_completed(int level) const {
  return campaign().is_completed(level);
}

bool LevelManager::is_level_unlocked(int level) const {
  return campaign().is_unlocked(level);
}

std::vector<int> LevelManager::get_unlocked_levels() const {
  return campaign().unlocked_levels();
}

std::vector<int> LevelManager::get_completed_levels() const {
  return campaign().completed_levels();
}

int LevelManager::get_highest_unlocked_level() const {
  return campaign().highest_unlocked();
}

double LevelManager::get_difficulty_for_level(int level) const {
  const std::string path = campaign_path(level);
  // A matching path with no kept level means the file could not be read, so 1.0 is returned
  // without another attempt.
  if (path == loaded_path_)
    return loaded_level_ ? LevelLoader::get_difficulty_from_level(*loaded_level_) : 1.0;
  const std::optional<puzzle::LevelFile> data = LevelLoader::load_level_from_json(path);
  return data ? LevelLoader::get_difficulty_from_level(*data) : 1.0;
}

void LevelManager::keep_loaded_level(const std::string& path,
                                     std::optional<puzzle::LevelFile> level) {
  loaded_path_ = path;
  loaded_level_ = std::move(level);
}

// The pointer leads into loaded_level_, so it must not be held across a keep_loaded_level call,
// which replaces or empties that level.
const puzzle::LevelFile* LevelManager::get_loaded_level(const std::string& path) const {
  return !path.empty() && path == loaded_path_ && loaded_level_ ? &*loaded_level_ : nullptr;
}

}  // namespace obb
