// Solution files: a list of moves [id, [dx, dy]] whose directions count y upward, plus the figures
// of the search that produced them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "puzzle/board.h"

namespace obb::puzzle {

struct SolutionFile {
  std::vector<Move> moves;  // board directions (y downward)
  int solution_length = 0;
  std::string puzzle_file;
  long long nodes_evaluated = 0;
  bool solved = false;
  bool operator==(const SolutionFile&) const = default;
};

// File direction (y up) <-> board direction (y down).
inline Cell file_to_board_direction(Cell d) {
  return {d.x, -d.y};
}
inline Cell board_to_file_direction(Cell d) {
  return {d.x, -d.y};
}

// Parses a solution. Fails on text that is not a JSON object or has no "moves" list. Moves with
// fewer than two elements, a non-integer id, or a direction that is not one of the four unit steps
// are skipped (a zero or long step would make a slide meaningless).
std::optional<SolutionFile> parse_solution_file(std::string_view text,
                                                std::string* error = nullptr);

// The solution as JSON text, one move per line.
std::string write_solution_file(const SolutionFile& solution);

}  // namespace obb::puzzle
