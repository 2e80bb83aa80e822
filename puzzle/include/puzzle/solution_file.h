// Solution files: a list of moves [id, [dx, dy]] whose directions count y upward, plus the figures
// of the search that produced them. The parser keeps each key's absence (a value of the wrong type
// counts as absent): a file without "moves" is no solution, while an empty list is one.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "puzzle/board.h"

namespace obb::puzzle {

struct SolutionFile {
  // Board directions (y downward). A direction of two numbers that is not a unit step is kept as
  // it stands; replays refuse such a move (apply_recorded_move).
  std::optional<std::vector<Move>> moves;
  std::optional<int> solution_length;
  std::optional<std::string> puzzle_file;
  std::optional<long long> nodes_evaluated;
  std::optional<bool> solved;
  bool operator==(const SolutionFile&) const = default;
};

// File direction (y up) <-> board direction (y down). Components are held within +-INT_MAX by the
// parser, so the negation is always defined.
inline Cell file_to_board_direction(Cell d) {
  return {d.x, -d.y};
}
inline Cell board_to_file_direction(Cell d) {
  return {d.x, -d.y};
}

// Parses a solution. Fails on text that is not a JSON object or nests too deeply. Moves with fewer
// than two elements, an id that is not a number, or a direction that is not a list of two numbers
// are skipped; numbers are truncated.
std::optional<SolutionFile> parse_solution_file(std::string_view text,
                                                std::string* error = nullptr);

// The solution as JSON text, one move per line, with the keys it has.
std::string write_solution_file(const SolutionFile& solution);

}  // namespace obb::puzzle
