#include "puzzle/solution_file.h"

#include <nlohmann/json.hpp>

#include "json_numbers.h"

namespace obb::puzzle {

using nlohmann::json;

std::optional<SolutionFile> parse_solution_file(std::string_view text, std::string* error) {
  const json root = json::parse(text.begin(), text.end(), nullptr, false);
  auto fail = [&](const char* why) {
    if (error != nullptr)
      *error = why;
    return std::nullopt;
  };
  if (root.is_discarded() || !root.is_object())
    return fail("not a JSON object");
  auto moves = root.find("moves");
  if (moves == root.end() || !moves->is_array())
    return fail("no \"moves\" list");
  SolutionFile solution;
  for (const json& m : *moves) {
    if (!m.is_array() || m.size() < 2 || !m[1].is_array() || m[1].size() != 2)
      continue;
    auto id = json_int(m[0]);
    auto dx = json_int(m[1][0]);
    auto dy = json_int(m[1][1]);
    if (!id || !dx || !dy)
      continue;
    const Cell dir = file_to_board_direction({*dx, *dy});
    if (!is_direction(dir))
      continue;
    solution.moves.push_back({*id, dir});
  }
  if (auto it = root.find("solution_length"); it != root.end()) {
    solution.solution_length = json_int(*it).value_or(0);
  }
  if (auto it = root.find("puzzle_file"); it != root.end() && it->is_string()) {
    solution.puzzle_file = it->get<std::string>();
  }
  if (auto it = root.find("nodes_evaluated"); it != root.end() && it->is_number_integer()) {
    solution.nodes_evaluated = it->get<long long>();
  }
  if (auto it = root.find("solved"); it != root.end() && it->is_boolean()) {
    solution.solved = it->get<bool>();
  }
  return solution;
}

std::string write_solution_file(const SolutionFile& solution) {
  std::string out = "{\n  \"moves\": [";
  for (std::size_t i = 0; i < solution.moves.size(); ++i) {
    const Move& m = solution.moves[i];
    const Cell d = board_to_file_direction(m.dir);
    out += (i == 0 ? "\n    [" : ",\n    [") + std::to_string(m.id) + ", [" + std::to_string(d.x) +
           ", " + std::to_string(d.y) + "]]";
  }
  out += solution.moves.empty() ? "],\n" : "\n  ],\n";
  out += "  \"solution_length\": " + std::to_string(solution.solution_length) + ",\n";
  out += "  \"puzzle_file\": " +
         json(solution.puzzle_file).dump(-1, ' ', false, json::error_handler_t::replace) + ",\n";
  out += "  \"nodes_evaluated\": " + std::to_string(solution.nodes_evaluated) + ",\n";
  out += std::string("  \"solved\": ") + (solution.solved ? "true" : "false") + "\n}\n";
  return out;
}

}  // namespace obb::puzzle
