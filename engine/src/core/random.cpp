#include "engine/random.h"

#include <utility>

namespace obb {

double RandomGenerator::randf() {
  // The top 53 bits give every double in [0, 1) on the 2^-53 grid.
  return static_cast<double>(engine_() >> 11) * 0x1.0p-53;
}

double RandomGenerator::randf_range(double from, double to) {
  return from + (to - from) * randf();
}

int RandomGenerator::randi_range(int from, int to) {
  if (from > to)
    std::swap(from, to);
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(to) - from) + 1;
  // Rejection keeps every value equally likely: draws from the incomplete last block are redrawn.
  const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  std::uint64_t x = engine_();
  while (x >= limit)
    x = engine_();
  return static_cast<int>(static_cast<std::int64_t>(from) + static_cast<std::int64_t>(x % span));
}

RandomGenerator& global_random() {
  static RandomGenerator generator(std::random_device{}());
  return generator;
}

void seed_global(std::uint64_t seed) {
  global_random().seed(seed);
}
double randf() {
  return global_random().randf();
}
double randf_range(double from, double to) {
  return global_random().randf_range(from, to);
}
int randi_range(int from, int to) {
  return global_random().randi_range(from, to);
}

}  // namespace obb
