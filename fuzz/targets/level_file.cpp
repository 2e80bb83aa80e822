// The level file parser, with and without the row flip, the board the hints build from it and
// the writer: whatever the parser accepts, the writer's text parses again, and no piece lists a
// cell twice.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "puzzle/level_file.h"

using namespace obb::puzzle;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (bool flip : {true, false}) {
    std::string error;
    std::optional<LevelFile> level = parse_level_file(text, &error, flip);
    if (!level)
      continue;
    for (const LevelPiece& piece : level->polyominos.value_or(std::vector<LevelPiece>{})) {
      std::vector<obb::Cell> cells = piece.tiles;
      std::sort(cells.begin(), cells.end());
      if (std::adjacent_find(cells.begin(), cells.end()) != cells.end())
        std::abort();
    }
    if (level_size_problem(*level).empty())
      hint_board(*level);
    const std::string written = write_level_file(*level, flip);
    std::string again_error;
    if (!parse_level_file(written, &again_error, flip) && again_error != EMPTY_LEVEL_OBJECT)
      std::abort();
  }
  read_level_board(text);
  return 0;
}
