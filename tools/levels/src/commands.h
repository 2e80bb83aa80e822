// The commands of obb-levels, callable from the command line and from the tests. Each returns the
// process exit code and writes its report to `out` and its complaints to `err`.
#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <optional>
#include <vector>

#include "generator.h"
#include "puzzle/search.h"

namespace obb::levels {

// Exit codes shared by every command.
inline constexpr int EXIT_OK = 0;
inline constexpr int EXIT_FAILED = 1;   // verify found a failing solution, a level is unsolvable,
                                        // generate fell short
inline constexpr int EXIT_USAGE = 2;    // bad flags, unreadable files, levels that are refused
inline constexpr int EXIT_UNKNOWN = 3;  // the state bound was reached before an answer

struct Output {
  std::ostream& out;
  std::ostream& err;
  bool progress = false;  // draw progress bars on `err`
};

struct SolveOptions {
  std::filesystem::path level;
  int all_optimal = 1;  // how many distinct shortest solutions to write
  std::size_t max_states = puzzle::SearchLimits{}.max_states;
  std::optional<std::filesystem::path> output_dir;  // default: beside the level
  bool print = false;                               // print the primary instead of writing files
};
int solve_command(const SolveOptions& options, Output& io);

struct VerifyOptions {
  std::filesystem::path level;
  std::vector<std::filesystem::path> solutions;  // empty: every solution file beside the level
};
int verify_command(const VerifyOptions& options, Output& io);

struct GradeOptions {
  std::filesystem::path level;
  std::size_t max_states = puzzle::SearchLimits{}.max_states;
  std::filesystem::path calibration;  // a calibration file for the score and stars; empty: none
};
int grade_command(const GradeOptions& options, Output& io);

struct GenerateOptions {
  GeneratorSpec spec;
  std::uint64_t seed = 1;
  int count = 1;
  int alternates = 4;   // alternate solution files per level, at most
  int attempts = 5000;  // random layouts tried per level before giving up
  std::filesystem::path output_dir = ".";
  std::string prefix = "generated";  // files prefix_1.json, prefix_1_solution.json, ...
};
int generate_command(const GenerateOptions& options, Output& io);

struct CampaignOptions {
  std::filesystem::path output_dir;
  // Build only the tutorial, the title level and the first N campaign levels (0: all); the files
  // are the same bytes the whole campaign has. Either way, files of the levels built that this run
  // did not write (older alternates, placeholders) are removed.
  int only_first = 0;
  int jobs = 2;  // levels built at the same time, each on its own thread
};
int campaign_command(const CampaignOptions& options, Output& io);

}  // namespace obb::levels
