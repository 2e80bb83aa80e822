// The save file as the game reads it at start: loaded, merged into the fresh record, cleaned, read
// through every query the level manager and the feed make, then changed and written back.
#include <cstdint>

#include "../support/fuzz_roots.h"
#include "progress/save_manager.h"

using namespace obb;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::set_up_roots();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::clear_user_dir();
  fuzz::put_file("user", "game_save.json", data, size);
  SaveManager save;
  save.load_game();
  save.get_current_level();
  save.get_completed_levels();
  save.get_unlocked_levels();
  save.get_highest_unlocked_level();
  save.is_level_unlocked(save.get_current_level());
  save.is_feed_level_completed("2024-01-01-easy");
  save.get_difficulty_rating("level_1");
  const Json pending = save.get_pending_ratings();
  if (pending.is_array() && !pending.empty())
    save.mark_rating_delivered(pending.front());
  // Each change writes the file: one that queues a rating and one that reaches both level lists.
  save.set_difficulty_rating("level_2", 3);
  save.complete_level(save.get_highest_unlocked_level());
  return 0;
}
