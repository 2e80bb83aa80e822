// What a save with very long level lists costs at start: merging the loaded record into the fresh
// one and cleaning its lists (repeats removed, ascending), for lists of 1 000 to 100 000 entries,
// a tenth of them repeats.
#include <benchmark/benchmark.h>

#include "progress/save_manager.h"

namespace obb {
namespace {

Json loaded_record(int entries) {
  Json completed = Json::array();
  for (int i = 0; i < entries; ++i)
    completed.push_back(i % 10 == 0 ? i / 2 : entries - i);
  return Json{{"completed_levels", completed}, {"unlocked_levels", completed}};
}

void BM_LoadLongLevelLists(benchmark::State& state) {
  const Json loaded = loaded_record(static_cast<int>(state.range(0)));
  SaveManager save;
  for (auto _ : state) {
    save.save_data = SaveManager::fresh_record();
    save.save_data = save.merge_save_data(loaded);
    save.clean_save_arrays();
    benchmark::DoNotOptimize(save.save_data);
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LoadLongLevelLists)->RangeMultiplier(10)->Range(1000, 100000)->Complexity();

}  // namespace
}  // namespace obb

BENCHMARK_MAIN();
