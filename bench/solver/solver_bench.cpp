// Solver speed on one core: distinct boards visited and moves tried per second over a whole
// reachable space, the same search against the literal reference breadth-first search (the ratio of
// their rates), and the time to solve the hardest shipped campaign level optimally.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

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
  constexpr std::size_t kBound = 20000;
  SearchLimits limits;
  limits.max_states = kBound;
  limits.stop_at_solution = false;
  double fast_s = 0.0;
  double ref_s = 0.0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    SearchGraph graph;
    search(board, limits, graph);
    const auto t1 = std::chrono::steady_clock::now();
    const reference::BfsResult ref = reference::breadth_first_search(board, kBound, false);
    const auto t2 = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(ref.boards_visited);
    fast_s += std::chrono::duration<double>(t1 - t0).count();
    ref_s += std::chrono::duration<double>(t2 - t1).count();
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["fast_boards_per_s"] = kBound * runs / fast_s;
  state.counters["reference_boards_per_s"] = kBound * runs / ref_s;
  state.counters["speedup"] = ref_s / fast_s;
}
BENCHMARK(BM_FastVersusReference)->Unit(benchmark::kMillisecond)->Iterations(3);

// The shipped campaign level whose optimal solve visits the most boards.
struct Hardest {
  std::string name;
  Board board;
};
Hardest hardest_campaign_level() {
  const std::filesystem::path dir = std::filesystem::path(OBB_SOURCE_DIR) / "data" / "puzzles";
  Hardest best;
  std::uint64_t most = 0;
  for (int n = 1; n < 100; ++n) {
    const std::filesystem::path path = dir / ("level_" + std::to_string(n) + ".json");
    std::ifstream in(path, std::ios::binary);
    if (!in)
      break;
    std::ostringstream text;
    text << in.rdbuf();
    const std::optional<Board> board = read_level_board(text.str());
    if (!board)
      continue;
    const SolveResult r = solve(*board);
    if (r.boards_visited > most) {
      most = r.boards_visited;
      best = {path.filename().string(), *board};
    }
  }
  return best;
}

void BM_SolveHardestCampaignLevel(benchmark::State& state) {
  static const Hardest hardest = hardest_campaign_level();
  if (hardest.name.empty()) {
    state.SkipWithError("no campaign levels in data/puzzles");
    return;
  }
  state.SetLabel(hardest.name);
  std::uint64_t boards = 0;
  std::uint64_t moves = 0;
  for (auto _ : state) {
    const SolveResult r = solve(hardest.board);
    boards += r.boards_visited;
    moves += r.moves_tried;
    benchmark::DoNotOptimize(r.moves.data());
  }
  report_rates(state, boards, moves);
}
BENCHMARK(BM_SolveHardestCampaignLevel)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
