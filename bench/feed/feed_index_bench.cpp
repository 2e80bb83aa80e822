// The feed calendar's index of a manifest whose puzzles all fall on one day, as a hostile or
// careless feed (and then the cached manifest, offline) can serve it: the index is rebuilt each
// time the calendar opens and after every refresh, inside one frame.
#include <benchmark/benchmark.h>

#include <string>

#include "feed/feed_browser.h"
#include "feed/feed_manager.h"

namespace obb {
namespace {

void BM_IndexOneBigDay(benchmark::State& state) {
  const char* bands[] = {"hard", "medium", "easy", "bonus"};
  FeedManager fm;
  fm.manifest_levels = Json::array();
  // Ids and bands in no order, so that every entry moves.
  for (int n = 0; n < state.range(0); ++n) {
    std::string id = std::to_string((n * 7919) % 100003);
    id.insert(id.begin(), 'p');  // not "p" + ...: g++ 12 at -O3 warns of a false overlap
    fm.manifest_levels.push_back(Json{{"id", id}, {"date", "2025-06-11"}, {"band", bands[n % 4]}});
  }
  FeedBrowser browser;
  browser.feed_manager = &fm;
  for (auto _ : state) {
    browser.rebuild_index();
    benchmark::DoNotOptimize(browser.levels_by_date);
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_IndexOneBigDay)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);

}  // namespace
}  // namespace obb

BENCHMARK_MAIN();
