/*
 * Reads the JSON text of a solution into a SolutionFile and writes one back. Reading is lenient
 * below the root: text that is not a JSON object fails the parse, while a missing member stays
 * unset and a malformed move is dropped. Writing emits the members that are set, in a fixed order.
 * Directions are converted on the way in and out, so a Move in memory holds the board's
 * convention.
 */
#include "puzzle/solution_file.h"

#include <climits>

#include <nlohmann/json.hpp>

#include "json_numbers.h"
#include "json_object_text.h"

namespace obb::puzzle {
namespace {

using nlohmann::json;

std::optional<Move> read_move(const json& m) {
  // Elements after the first two are ignored, so [3, [0, -1], 9] reads like [3, [0, -1]].
  if (!m.is_array() || m.size() < 2 || !m[1].is_array() || m[1].size() != 2)
    return std::nullopt;
  auto id = json_int(m[0]);
  auto dx = json_int(m[1][0]);
  auto dy = json_int(m[1][1]);
  if (!id || !dx || !dy)
    return std::nullopt;
  // INT_MIN has no negation; it is as far from a unit step as INT_MAX.
  const auto holds = [](int v) { return v == INT_MIN ? -INT_MAX : v; };
  return Move{*id, file_to_board_direction({holds(*dx), holds(*dy)})};
}

}  // namespace

std::optional<SolutionFile> parse_solution_file(std::string_view text, std::string* error) {
  auto fail = [&](const char* why) {
    if (error != nullptr)
      *error = why;
    return std::nullopt;
  };
  const json root = parse_file_json(text);
  if (root.is_discarded() || !root.is_object())
    return fail("not a JSON object, or nested too deeply");
  SolutionFile solution;
  if (const json* moves = json_find(root, "moves"); moves != nullptr && moves->is_array()) {
    // An empty array still sets the list, which keeps "no moves" apart from a file without the
    // member.
    solution.moves.emplace();
    for (const json& m : *moves) {
      if (std::optional<Move> move = read_move(m))
        solution.moves->push_back(*move);
    }
  }
  if (const json* v = json_find(root, "solution_length"))
    solution.solution_length = json_int(*v);
  if (const json* v = json_find(root, "puzzle_file"))
    solution.puzzle_file = json_text(*v);
  if (const json* v = json_find(root, "nodes_evaluated"))
    solution.nodes_evaluated = json_int64(*v);
  if (const json* v = json_find(root, "solved"))
    solution.solved = json_bool(*v);
  return solution;
}

std::string write_solution_file(const SolutionFile& solution) {
  std::string out;
  JsonObjectText object(out);
  auto key = [&](const char* name) { object.key(name); };
  if (solution.moves) {
    key("moves");
    out += "[";
    const std::vector<Move>& moves = *solution.moves;
    for (std::size_t i = 0; i < moves.size(); ++i) {
      const Cell d = board_to_file_direction(moves[i].dir);
      // The separator goes before each entry but the first, so no comma trails; id 3 with file
      // direction (1, 0) gives [3, [1, 0]].
      out += (i == 0 ? "\n    [" : ",\n    [") + std::to_string(moves[i].id) + ", [" +
             std::to_string(d.x) + ", " + std::to_string(d.y) + "]]";
    }
    out += moves.empty() ? "]" : "\n  ]";
  }
  if (solution.solution_length) {
    key("solution_length");
    out += std::to_string(*solution.solution_length);
  }
  if (solution.puzzle_file) {
    key("puzzle_file");
    // With the replace handler, invalid UTF-8 in the name becomes U+FFFD instead of making dump
    // throw.
    out += json(*solution.puzzle_file).dump(-1, ' ', false, json::error_handler_t::replace);
  }
  if (solution.nodes_evaluated) {
    key("nodes_evaluated");
    out += std::to_string(*solution.nodes_evaluated);
  }
  if (solution.solved) {
    key("solved");
    out += *solution.solved ? "true" : "false";
  }
  out += "\n}\n";
  return out;
}

}  // namespace obb::puzzle
