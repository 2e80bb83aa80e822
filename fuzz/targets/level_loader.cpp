// The game's level loading: a level file in the packaged data, read by LevelLoader and turned into
// the pieces of the board (barrier groups found, colours given).
#include <cstdint>

#include "../support/fuzz_roots.h"
#include "progress/level_loader.h"

using obb::LevelLoader;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  obb::fuzz::set_up_roots();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  obb::fuzz::put_file("data", "puzzles/level_1.json", data, size);
  for (bool flip : {true, false}) {
    std::optional<obb::puzzle::LevelFile> level =
        LevelLoader::load_level_from_json("puzzles/level_1.json", flip);
    if (!level)
      continue;
    LevelLoader::convert_level_to_polyominoes(*level);
    LevelLoader::get_grid_size_from_level(*level);
    LevelLoader::get_difficulty_from_level(*level);
  }
  return 0;
}
