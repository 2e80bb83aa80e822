// engine/src/core: random numbers that come out the same on every platform and standard library for
// a given seed: the raw bits come from std::mt19937_64 (fully specified by the standard) and are
// turned into numbers here, never by std::*_distribution.
#pragma once

#include <cstdint>
#include <random>

namespace obb {

class RandomGenerator {
 public:
  explicit RandomGenerator(std::uint64_t seed = 0) : engine_(seed) {}
  void seed(std::uint64_t seed) { engine_.seed(seed); }

  std::uint64_t next_u64() { return engine_(); }
  double randf();                              // uniform in [0, 1)
  double randf_range(double from, double to);  // uniform between the two, from included
  int randi_range(int from, int to);           // uniform integer, both ends included (either order)

 private:
  std::mt19937_64 engine_;
};

// The process-wide generator; seeded from the operating system until seed_global() is called.
RandomGenerator& global_random();
void seed_global(std::uint64_t seed);
double randf();
double randf_range(double from, double to);
int randi_range(int from, int to);

}  // namespace obb
