// Next-move hints followed through the real game as a player would: look at the arrow, make its
// move, look again. A script is fixed before its run starts, so each move found costs one run that
// replays the game so far and dumps what it shows next.
#pragma once

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "game_run.h"

namespace obb::test {

// The dump's member, or null when it is missing.
inline nlohmann::json member(const nlohmann::json& object, const char* key) {
  return object.is_object() && object.contains(key) ? object[key] : nlohmann::json();
}

// "swipecell X Y DIR" making the move of the dump's one hint arrow, from the first cell of the
// movable piece the arrow points at; nothing when there is no single arrow or no such piece.
inline std::optional<std::string> swipe_for_hint(const nlohmann::json& dump) {
  const nlohmann::json arrows = member(member(dump, "hint"), "arrows");
  if (!arrows.is_array() || arrows.size() != 1)
    return std::nullopt;
  const nlohmann::json& arrow = arrows[0];
  const nlohmann::json dir = member(arrow, "dir");
  struct Named {
    int dx, dy;
    const char* name;
  };
  const char* name = nullptr;
  for (const Named n :
       {Named{1, 0, "right"}, Named{-1, 0, "left"}, Named{0, 1, "down"}, Named{0, -1, "up"}}) {
    if (dir == nlohmann::json{n.dx, n.dy})
      name = n.name;
  }
  const nlohmann::json pieces = member(dump, "pieces");
  if (name == nullptr || !pieces.is_array())
    return std::nullopt;
  for (const nlohmann::json& piece : pieces) {
    const nlohmann::json cells = member(piece, "cells");
    if (member(piece, "id") == member(arrow, "piece_id") && member(piece, "type") == "MOVABLE" &&
        cells.is_array() && !cells.empty()) {
      return "swipecell " + cells[0][0].dump() + " " + cells[0][1].dump() + " " + name;
    }
  }
  return std::nullopt;
}

// The fewest moves among the level's solution files in `puzzles` (level_N_solution.json,
// level_N_solution_2.json, …); 0 when it has none.
inline int shortest_solution(const std::filesystem::path& puzzles, int level) {
  const std::string stem = "level_" + std::to_string(level) + "_solution";
  int fewest = 0;
  for (const auto& entry : std::filesystem::directory_iterator(puzzles)) {
    const std::string name = entry.path().filename().string();
    const std::string rest = name.substr(0, stem.size()) == stem ? name.substr(stem.size()) : "";
    if (entry.path().extension() != ".json" || (rest != ".json" && rest.substr(0, 1) != "_"))
      continue;
    const nlohmann::json length =
        member(read_json(entry.path()).value_or(nlohmann::json()), "solution_length");
    if (length.is_number_integer())
      fewest = fewest == 0 ? length.get<int>() : std::min(fewest, length.get<int>());
  }
  return fewest;
}

struct HintSteps {
  std::string ask;     // the script lines that bring up the next hint
  std::string settle;  // the lines after each swipe, before the next look
  std::function<bool(const nlohmann::json&)> finished;  // judged on the dump before each ask
  int max_moves = 0;
};

struct HintTrail {
  std::string script;   // the start and every step followed: the whole game up to the finish
  int moves = 0;        // hints followed
  std::string problem;  // "" when the finish was reached
};

// Plays `start`, then follows hints until `steps.finished`; `run` plays a script in the real game,
// and `dir` takes the dumps it writes.
inline HintTrail follow_hints(const std::function<GameRun(const std::string&)>& run,
                              const std::filesystem::path& dir, const std::string& start,
                              const HintSteps& steps) {
  HintTrail trail;
  trail.script = start;
  const std::string before = (dir / "before_hint.json").string();
  const std::string after = (dir / "hint.json").string();
  for (;;) {
    std::filesystem::remove(before);
    std::filesystem::remove(after);
    const GameRun game =
        run(trail.script + "dump " + before + "\n" + steps.ask + "dump " + after + "\n");
    const std::optional<nlohmann::json> seen = read_json(before);
    if (seen && steps.finished(*seen))
      return trail;
    const std::string at = "move " + std::to_string(trail.moves + 1) + ": ";
    const std::optional<nlohmann::json> hinted = read_json(after);
    if (game.exit_code != 0 || !hinted) {
      trail.problem = at + "the run failed\n" + game.output;
      return trail;
    }
    const std::optional<std::string> swipe = swipe_for_hint(*hinted);
    if (!swipe) {
      trail.problem = at + "no arrow to follow; the hint shows " + member(*hinted, "hint").dump();
      return trail;
    }
    if (trail.moves == steps.max_moves) {
      trail.problem = at + "still not finished after " + std::to_string(steps.max_moves);
      return trail;
    }
    trail.script += steps.ask + *swipe + "\n" + steps.settle;
    ++trail.moves;
  }
}

}  // namespace obb::test
