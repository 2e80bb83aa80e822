// Next-move hint speed on one core: the hint from a board off every recorded route, where the
// bridge search takes its full 1500 boards, on an 8 x 8 and a 12 x 12 campaign level; and the atlas
// build of the campaign level with the most solution files. Each is timed together with the same
// work over the literal reference (text keys, maps of cell lists), in the same run, for the ratio.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <set>

#include "hint_reference.h"
#include "puzzle/hint_bridge.h"
#include "puzzle/hint_next_move.h"
#include "puzzle/level_file.h"
#include "puzzle/rules.h"
#include "puzzle/solution_file.h"
#include "temp_dir.h"

namespace {

using namespace obb;
using namespace obb::puzzle;
namespace fs = std::filesystem;

const fs::path PUZZLES = fs::path(OBB_SOURCE_DIR) / "data" / "puzzles";

struct Level {
  std::string name;
  Board initial;
  std::vector<std::vector<Move>> solutions;
};

std::vector<Level> campaign() {
  std::vector<Level> levels;
  for (int number = 1; number < 100; ++number) {
    const std::string stem = "level_" + std::to_string(number);
    const std::optional<Board> board =
        read_level_board(test::read_text(PUZZLES / (stem + ".json")));
    if (!board)
      break;
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(PUZZLES)) {
      const std::string name = entry.path().filename().string();
      if (name.starts_with(stem + "_solution") && name.ends_with(".json"))
        names.insert(name);
    }
    Level level{stem + ".json", *board, {}};
    for (const std::string& name : names) {
      auto file = parse_solution_file(test::read_text(PUZZLES / name));
      if (file && file->moves)
        level.solutions.push_back(*file->moves);
    }
    levels.push_back(std::move(level));
  }
  return levels;
}

// A board of a campaign level of the given size, reached from its start by random moves, that is
// off every recorded route (no atlas board within the search's reach) and on which the bridge
// search takes the most boards: its full 1500 where the levels allow that many within 4 moves.
struct OffRoute {
  std::string name;
  Board board;
  SolutionAtlas atlas;
  reference::HintAtlas reference_atlas;
  std::size_t boards = 0;
};
OffRoute off_route_board(int size) {
  std::mt19937 rng(7);
  OffRoute best;
  for (const Level& level : campaign()) {
    if (level.initial.size != size)
      continue;
    const SolutionAtlas atlas = build_solution_atlas(level.initial, level.solutions);
    for (int walk = 0; walk < 30 && best.boards < BRIDGE_MAX_BOARDS; ++walk) {
      Board board = level.initial;
      for (int step = 0; step < 20 && !board.is_solved(); ++step) {
        const std::vector<Move> moves = generate_valid_moves(board);
        if (moves.empty())
          break;
        board = apply_move(
            board, moves[std::uniform_int_distribution<std::size_t>(0, moves.size() - 1)(rng)]);
        const std::size_t taken = bridge_search(board, atlas).boards_taken;
        if (taken > best.boards &&
            choose_next_move(board, atlas).outcome == NextMoveOutcome::OFF_ROUTE) {
          best = {level.name, board, atlas,
                  reference::rebuild_solution_atlas(level.initial, level.solutions), taken};
        }
      }
    }
  }
  return best;
}

const OffRoute& off_route_8() {
  static const OffRoute found = off_route_board(8);
  return found;
}
const OffRoute& off_route_12() {
  static const OffRoute found = off_route_board(12);
  return found;
}

void BM_NextMoveOffRoute(benchmark::State& state) {
  const OffRoute& c = state.range(0) == 8 ? off_route_8() : off_route_12();
  if (c.name.empty()) {
    state.SkipWithError("no campaign board of this size is off every route");
    return;
  }
  state.SetLabel(c.name + ", " + std::to_string(c.board.pieces.size()) + " pieces");
  // Ten fast hints, then one reference hint, per iteration: the reference's garbage does not
  // land between two timed fast runs.
  constexpr int FAST_RUNS = 10;
  double fast_s = 0.0;
  double ref_s = 0.0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < FAST_RUNS; ++i)
      benchmark::DoNotOptimize(choose_next_move(c.board, c.atlas));
    const auto t1 = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(reference::choose_next_move(c.board, c.reference_atlas));
    const auto t2 = std::chrono::steady_clock::now();
    fast_s += std::chrono::duration<double>(t1 - t0).count() / FAST_RUNS;
    ref_s += std::chrono::duration<double>(t2 - t1).count();
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["fast_ms"] = 1e3 * fast_s / runs;
  state.counters["reference_ms"] = 1e3 * ref_s / runs;
  state.counters["speedup"] = ref_s / fast_s;
  state.counters["boards"] = static_cast<double>(c.boards);
}
BENCHMARK(BM_NextMoveOffRoute)->Arg(8)->Arg(12)->ArgName("size")->Unit(benchmark::kMillisecond);

void BM_AtlasOfMostSolutions(benchmark::State& state) {
  static const Level level = [] {
    Level most;
    // Ties go to the level with more recorded moves.
    auto moves = [](const Level& l) {
      std::size_t total = 0;
      for (const auto& s : l.solutions)
        total += s.size();
      return total;
    };
    for (Level& l : campaign()) {
      if (l.solutions.size() > most.solutions.size() ||
          (l.solutions.size() == most.solutions.size() && moves(l) > moves(most)))
        most = std::move(l);
    }
    return most;
  }();
  if (level.solutions.empty()) {
    state.SkipWithError("no campaign level with solution files");
    return;
  }
  state.SetLabel(level.name + ", " + std::to_string(level.solutions.size()) + " files");
  double fast_s = 0.0;
  double ref_s = 0.0;
  std::size_t boards = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    const SolutionAtlas atlas = build_solution_atlas(level.initial, level.solutions);
    const auto t1 = std::chrono::steady_clock::now();
    const reference::HintAtlas ref =
        reference::rebuild_solution_atlas(level.initial, level.solutions);
    const auto t2 = std::chrono::steady_clock::now();
    boards = atlas.size();
    benchmark::DoNotOptimize(ref.size());
    fast_s += std::chrono::duration<double>(t1 - t0).count();
    ref_s += std::chrono::duration<double>(t2 - t1).count();
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["fast_ms"] = 1e3 * fast_s / runs;
  state.counters["reference_ms"] = 1e3 * ref_s / runs;
  state.counters["speedup"] = ref_s / fast_s;
  state.counters["boards"] = static_cast<double>(boards);
}
BENCHMARK(BM_AtlasOfMostSolutions)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
