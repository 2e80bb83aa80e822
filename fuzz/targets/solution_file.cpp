// Solution files: the parser, the writer (whose text parses again to the same moves) and the
// game's SolutionLoader reading the file from the packaged data.
#include <cstdint>
#include <cstdlib>

#include "../support/fuzz_roots.h"
#include "progress/solution_loader.h"
#include "puzzle/solution_file.h"

using namespace obb;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::set_up_roots();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (std::optional<puzzle::SolutionFile> solution = puzzle::parse_solution_file(text)) {
    std::optional<puzzle::SolutionFile> again =
        puzzle::parse_solution_file(puzzle::write_solution_file(*solution));
    if (!again || again->moves != solution->moves)
      std::abort();
  }
  fuzz::put_file("data", "puzzles/level_1_solution.json", data, size);
  SolutionLoader loader;
  if (loader.load_solution_for_level(1)) {
    loader.get_solution_moves();
    loader.get_solution_length();
  }
  return 0;
}
