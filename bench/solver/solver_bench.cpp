// Solver speed on one core: distinct boards visited and moves tried per second over a whole
// reachable space, the same search against the literal reference breadth-first search (the ratio of
// their rates), and the rates of optimal solves of shipped campaign levels on three board sizes.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "puzzle/level_file.h"
#include "puzzle/reference_rules.h"
#include "puzzle/search.h"
#include "puzzle/solver.h"

namespace {

using namespace obb;
using namespace obb::puzzle;

// An 8 x 8 level with five pieces and five barrier cells: about 190 000 reachable boards.
Board open_level() {
  Board b;
  b.size = 8;
  b.pieces = {{1, {{0, 2}, {0, 3}}},
              {2, {{1, 1}, {2, 1}}},
              {3, {{6, 7}, {7, 7}}},
              {4, {{5, 3}}},
              {5, {{4, 0}, {4, 1}}}};
  b.barriers = {{1, 2}, {6, 4}, {6, 5}, {4, 6}, {4, 7}};
  return b;
}

void report_rates(benchmark::State& state, std::uint64_t boards, std::uint64_t moves) {
  state.counters["boards_per_s"] =
      benchmark::Counter(static_cast<double>(boards), benchmark::Counter::kIsRate);
  state.counters["moves_per_s"] =
      benchmark::Counter(static_cast<double>(moves), benchmark::Counter::kIsRate);
}

void BM_SearchWholeSpace(benchmark::State& state) {
  const Board board = open_level();
  SearchLimits limits;
  limits.stop_at_solution = false;
  limits.record_edges = state.range(0) != 0;
  std::uint64_t boards = 0;
  std::uint64_t moves = 0;
  for (auto _ : state) {
    SearchGraph graph;
    search(board, limits, graph);
    boards += graph.size();
    moves += graph.moves_tried;
    benchmark::DoNotOptimize(graph.depth.data());
  }
  report_rates(state, boards, moves);
}
BENCHMARK(BM_SearchWholeSpace)->Arg(0)->Arg(1)->ArgName("edges")->Unit(benchmark::kMillisecond);

// The same bounded search, fast and literal, timed in one run so that the ratio is fair.
void BM_FastVersusReference(benchmark::State& state) {
  const Board board = open_level();
  constexpr std::size_t BOUND = 20000;
  SearchLimits limits;
  limits.max_states = BOUND;
  limits.stop_at_solution = false;
  double fast_s = 0.0;
  double ref_s = 0.0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    SearchGraph graph;
    search(board, limits, graph);
    const auto t1 = std::chrono::steady_clock::now();
    const reference::BfsResult ref = reference::breadth_first_search(board, BOUND, false);
    const auto t2 = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(ref.boards_visited);
    fast_s += std::chrono::duration<double>(t1 - t0).count();
    ref_s += std::chrono::duration<double>(t2 - t1).count();
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["fast_boards_per_s"] = BOUND * runs / fast_s;
  state.counters["reference_boards_per_s"] = BOUND * runs / ref_s;
  state.counters["speedup"] = ref_s / fast_s;
}
BENCHMARK(BM_FastVersusReference)->Unit(benchmark::kMillisecond)->Iterations(3);

// Optimal solves of shipped campaign levels: 31 on 8 x 8, 59 on 10 x 10 and 60 on 12 x 12 (one,
// two and three words per bit string). The goal is printed beside each rate.
std::optional<Board> campaign_level(int number) {
  const std::filesystem::path path = std::filesystem::path(OBB_SOURCE_DIR) / "data" / "puzzles" /
                                     ("level_" + std::to_string(number) + ".json");
  std::ifstream in(path, std::ios::binary);
  if (!in)
    return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return read_level_board(text.str());
}

constexpr double GOAL_BOARDS_PER_SECOND = 3e6;

void BM_SolveCampaignLevel(benchmark::State& state) {
  const int number = static_cast<int>(state.range(0));
  const std::optional<Board> board = campaign_level(number);
  if (!board) {
    state.SkipWithError("the level is missing from data/puzzles");
    return;
  }
  std::uint64_t boards = 0;
  std::uint64_t moves = 0;
  for (auto _ : state) {
    const SolveResult r = solve(*board);
    boards += r.boards_visited;
    moves += r.moves_tried;
    benchmark::DoNotOptimize(r.moves.data());
  }
  report_rates(state, boards, moves);
  state.counters["goal_boards_per_s"] = GOAL_BOARDS_PER_SECOND;
  const std::string size = std::to_string(board->size);
  state.SetLabel(size + "x" + size + ", goal >= 3 M boards/s");
}
BENCHMARK(BM_SolveCampaignLevel)
    ->Arg(31)
    ->Arg(59)
    ->Arg(60)
    ->ArgName("level")
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
