// The rows the feed's measuring programs add to the benchmarks' table (bench/CMakeLists.txt).
#pragma once

#include <cstdlib>
#include <fstream>
#include <string>

namespace obb::bench {

// One row of the table: figure, goal, result, status (met, MISSED or -), appended to
// $OBB_BENCH_ROWS when that is set.
inline void row(const std::string& figure, const std::string& goal, const std::string& result,
                const std::string& status) {
  const char* path = std::getenv("OBB_BENCH_ROWS");
  if (path != nullptr && *path != '\0')
    std::ofstream(path, std::ios::app)
        << figure << '\t' << goal << '\t' << result << '\t' << status << '\n';
}

}  // namespace obb::bench
