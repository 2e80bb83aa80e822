// The feed a year and ten years of `obb-feed publish` make, through the real binary: for seeds 1
// and 7, ten years (3650 days) on every core, counting the days that lack a band's puzzle (goal 0),
// the puzzles that repeat one published before or a campaign level, by canonical form (goal 0),
// and the fewest optimal lengths and board looks (size and piece sizes) a band shows in any 30
// days (goal 3 each); then the seconds of one year on two cores (taskset -c 0,1, --jobs 2; goal
// 30). Appends each figure as a row of the benchmarks' table; measures, never fails the build.
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "bench_row.h"
#include "daily_puzzle.h"
#include "dates.h"
#include "known_puzzles.h"
#include "puzzle/level_file.h"
#include "puzzle/puzzle_form.h"
#include "puzzle/solution_file.h"
#include "temp_dir.h"

namespace {

namespace fs = std::filesystem;
using obb::bench::row;

constexpr int TEN_YEARS = 3650;
constexpr int YEAR = 365;
constexpr double YEAR_GOAL_S = 30;
constexpr int WINDOW = 30;
constexpr std::size_t VARIETY_GOAL = 3;
const char* const FIRST_DAY = "2027-01-01";

// Runs a publish; its wall seconds, or empty when it could not run or exited with another code
// than 0 or 1 (1: some day failed, which the gaps then show).
std::optional<double> publish(const std::string& prefix, const fs::path& out, int days, int seed,
                              const std::string& jobs) {
  const std::string command = prefix + "'" + OBB_FEED_BINARY + "' --no-progress publish --from " +
                              FIRST_DAY + " --days " + std::to_string(days) + " --seed " +
                              std::to_string(seed) + " --out '" + out.string() + "' --campaign '" +
                              OBB_CAMPAIGN_DIR + "'" + jobs + " > '" + out.string() + ".log' 2>&1";
  const auto start = std::chrono::steady_clock::now();
  const int status = std::system(command.c_str());
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  if (status == -1 || !WIFEXITED(status) || WEXITSTATUS(status) > 1)
    return std::nullopt;
  return seconds;
}

std::string met(bool ok) {
  return ok ? "met" : "MISSED";
}

struct Published {
  int gaps = 0;     // days without one of their bands
  int repeats = 0;  // puzzles whose form came before (or is a campaign level's)
  std::size_t fewest_lengths = 0;
  std::size_t fewest_looks = 0;
};

// The fewest distinct values in any WINDOW consecutive entries.
template <typename T>
std::size_t fewest_in_window(const std::vector<T>& values) {
  std::size_t fewest = values.empty() ? 0 : ~std::size_t{0};
  for (std::size_t from = 0; from + WINDOW <= values.size(); ++from)
    fewest =
        std::min(fewest, std::set<T>(values.begin() + from, values.begin() + from + WINDOW).size());
  return fewest;
}

Published inspect(const fs::path& dir) {
  Published p;
  obb::feed::KnownPuzzles known;
  known.add_campaign(OBB_CAMPAIGN_DIR);
  const obb::feed::Date first = *obb::feed::parse_date(FIRST_DAY);
  std::map<std::string, std::vector<int>> lengths;
  std::map<std::string, std::vector<std::string>> looks;
  for (int d = 0; d < TEN_YEARS; ++d) {
    const std::string day = obb::feed::format_date(obb::feed::add_days(first, d));
    bool whole = true;
    for (const obb::feed::BandSpec& band : obb::feed::feed_bands()) {
      const std::string id = day + "-" + std::string(band.name);
      const std::string level = obb::test::read_text(dir / "levels" / (id + ".json"));
      const auto board = obb::puzzle::read_level_board(level);
      const auto solution = obb::puzzle::parse_solution_file(
          obb::test::read_text(dir / "levels" / (id + "_solution.json")));
      if (!board || !solution || !solution->moves) {
        whole = false;
        continue;
      }
      const std::string form = obb::puzzle::canonical_form(*board);
      if (known.holder(form) != nullptr)
        ++p.repeats;
      known.add(form, id);
      std::multiset<std::size_t> pieces;
      for (const obb::puzzle::Piece& piece : board->pieces)
        pieces.insert(piece.cells.size());
      std::string look = std::to_string(board->size) + ":";
      for (std::size_t n : pieces)
        look += std::to_string(n);
      lengths[id.substr(11)].push_back(static_cast<int>(solution->moves->size()));
      looks[id.substr(11)].push_back(look);
    }
    p.gaps += whole ? 0 : 1;
  }
  p.fewest_lengths = ~std::size_t{0};
  p.fewest_looks = ~std::size_t{0};
  for (const auto& [band, values] : lengths)
    p.fewest_lengths = std::min(p.fewest_lengths, fewest_in_window(values));
  for (const auto& [band, values] : looks)
    p.fewest_looks = std::min(p.fewest_looks, fewest_in_window(values));
  return p;
}

std::string seconds_text(double s) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f s", s);
  return text;
}

void ten_years(int seed) {
  obb::test::TempDir work;
  const fs::path out = work.path() / "feed";
  const std::string what = "feed publish, 3650 days, seed " + std::to_string(seed) + ": ";
  const std::optional<double> seconds = publish("", out, TEN_YEARS, seed, "");
  if (!seconds) {
    row(what + "days without their three puzzles", "0", "not run: obb-feed publish failed", "-");
    return;
  }
  const Published p = inspect(out);
  const std::string took = " (" + seconds_text(*seconds) + " on " +
                           std::to_string(std::thread::hardware_concurrency()) + " cores)";
  row(what + "days without their three puzzles", "0", std::to_string(p.gaps) + took,
      met(p.gaps == 0));
  row(what + "repeated puzzles (symmetries, renumbering, campaign)", "0", std::to_string(p.repeats),
      met(p.repeats == 0));
  row(what + "fewest optimal lengths of a band in any 30 days", "≥ 3",
      std::to_string(p.fewest_lengths), met(p.fewest_lengths >= VARIETY_GOAL));
  row(what + "fewest board looks (size, piece sizes) of a band in any 30 days", "≥ 3",
      std::to_string(p.fewest_looks), met(p.fewest_looks >= VARIETY_GOAL));
  std::cout << what << p.gaps << " gaps, " << p.repeats << " repeats, " << p.fewest_lengths
            << " lengths and " << p.fewest_looks << " looks at least" << took << '\n';
}

void year_on_two_cores() {
  const std::string figure = "feed publish: a year (365 days) on 2 cores (taskset -c 0,1, -j 2)";
  const std::string goal = "< 30 s";
  if (std::system("command -v taskset > /dev/null") != 0) {
    row(figure, goal, "not run: taskset is not installed (util-linux)", "-");
    return;
  }
  obb::test::TempDir work;
  const std::optional<double> seconds =
      publish("taskset -c 0,1 ", work.path() / "feed", YEAR, 7, " --jobs 2");
  if (!seconds) {
    row(figure, goal, "not run: obb-feed publish failed", "-");
    return;
  }
  row(figure, goal, seconds_text(*seconds), met(*seconds < YEAR_GOAL_S));
  std::cout << figure << ": " << seconds_text(*seconds) << '\n';
}

}  // namespace

int main() {
  year_on_two_cores();
  for (int seed : {1, 7})
    ten_years(seed);
  return 0;
}
