#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <iomanip>
#include <mutex>
#include <ostream>
#include <regex>
#include <set>
#include <thread>

#include "campaign.h"
#include "commands.h"
#include "files.h"
#include "level_output.h"
#include "progress.h"
#include "puzzle/level_file.h"
#include "solution_output.h"
#include "title_level.h"

namespace obb::levels {
namespace {

namespace fs = std::filesystem;

// Writes one level and its solutions; adds every path to `written`. False with `error` set when a
// file cannot be written.
bool write_level(const fs::path& dir, int number, const GeneratedLevel& level,
                 std::set<fs::path>& written, std::string& error) {
  const std::string name = "level_" + std::to_string(number) + ".json";
  const fs::path path = dir / name;
  if (const std::error_code code =
          write_text(path, puzzle::write_level_file(level_file_for(level, number)))) {
    error = "cannot write " + path.string() + ": " + code.message();
    return false;
  }
  written.insert(path);
  for (const fs::path& p :
       write_solutions(dir, name, level.board, level.solutions, level.nodes_evaluated, error))
    written.insert(p);
  return error.empty();
}

// Campaign files of an earlier build that this one did not write (a longer campaign, more
// alternates, hand-made placeholders): left behind they would be read as part of the campaign. Only
// levels up to `last` count (all when it is negative).
std::vector<fs::path> stale_files(const fs::path& dir, const std::set<fs::path>& written,
                                  int last) {
  static const std::regex CAMPAIGN_NAME(R"(level_([0-9]+)(_solution[^/]*)?\.json)");
  std::vector<fs::path> stale;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    const std::string name = entry.path().filename().string();
    std::smatch match;
    if (!entry.is_regular_file(ec) || !std::regex_match(name, match, CAMPAIGN_NAME) ||
        written.count(dir / name)) {
      continue;
    }
    const std::string number = match[1].str();
    if (last < 0 || (number.size() <= 2 && std::stoi(number) <= last))
      stale.push_back(entry.path());
  }
  std::sort(stale.begin(), stale.end());
  return stale;
}

std::string summary(const GeneratedLevel& level) {
  char buf[160];
  std::snprintf(buf, sizeof buf, "%dx%d, %zu pieces, %zu barrier cells, %d moves, %.1f stars",
                level.board.size, level.board.size, level.board.pieces.size(),
                level.board.barriers.size(), level.metrics.optimal_length, level.metrics.stars);
  return buf;
}

struct LevelBuild {
  std::optional<GeneratedLevel> level;
  double seconds = 0.0;
  bool done = false;
};

// The plans in the order the workers take them up: the longest builds first, so that none of them
// is left to run alone at the end. A build's length grows with its pieces and board area (the
// boards each search can reach); among equals the later level, which asks for more moves.
std::vector<std::size_t> longest_first(const std::vector<LevelPlan>& plans) {
  auto effort = [&](std::size_t i) {
    const GeneratorSpec& s = plans[i].spec;
    return static_cast<long>(s.pieces) * s.size * s.size;
  };
  std::vector<std::size_t> order(plans.size());
  for (std::size_t i = 0; i < order.size(); ++i)
    order[i] = plans.size() - 1 - i;
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return effort(a) > effort(b); });
  return order;
}

// Builds the levels of the plans on worker threads, each level from its own seed, so the results
// are the same whatever the number of threads or the order they are taken up in; wait() hands
// them out in plan order. Destroying it early lets the running builds finish and starts no more.
class LevelBuilds {
 public:
  LevelBuilds(const std::vector<LevelPlan>& plans, int jobs)
      : plans_(plans), order_(longest_first(plans)), builds_(plans.size()) {
    const std::size_t threads = std::min(plans.size(), static_cast<std::size_t>(std::max(1, jobs)));
    for (std::size_t t = 0; t < threads; ++t)
      workers_.emplace_back([this] { work(); });
  }
  ~LevelBuilds() {
    stop_ = true;
    for (std::thread& w : workers_)
      w.join();
  }
  LevelBuilds(const LevelBuilds&) = delete;
  LevelBuilds& operator=(const LevelBuilds&) = delete;

  const LevelBuild& wait(std::size_t i) {
    std::unique_lock lock(mutex_);
    done_.wait(lock, [&] { return builds_[i].done; });
    return builds_[i];
  }

 private:
  void work() {
    while (!stop_) {
      const std::size_t next = next_++;
      if (next >= order_.size())
        return;
      const std::size_t i = order_[next];
      const auto started = std::chrono::steady_clock::now();
      std::optional<GeneratedLevel> level = build_level(plans_[i]);
      const double seconds =
          std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
      {
        std::lock_guard lock(mutex_);
        builds_[i].level = std::move(level);
        builds_[i].seconds = seconds;
        builds_[i].done = true;
      }
      done_.notify_all();
    }
  }

  const std::vector<LevelPlan>& plans_;
  const std::vector<std::size_t> order_;
  std::vector<LevelBuild> builds_;
  std::atomic<std::size_t> next_{0};
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::condition_variable done_;
  std::vector<std::thread> workers_;
};

}  // namespace

int campaign_command(const CampaignOptions& options, Output& io) {
  const fs::path& dir = options.output_dir;
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (!fs::is_directory(dir, ec)) {
    io.err << "obb-levels campaign: cannot create the folder " << dir.string() << '\n';
    return EXIT_USAGE;
  }
  std::vector<LevelPlan> plans = campaign_plan();
  if (options.only_first > 0 && static_cast<std::size_t>(options.only_first) < plans.size())
    plans.resize(static_cast<std::size_t>(options.only_first));
  plans.insert(plans.begin(), tutorial_plan());

  std::set<fs::path> written;
  std::string error;
  const fs::path title = dir / "splash_level.json";
  if (const std::error_code code =
          write_text(title, puzzle::write_level_file(title_level(), false))) {
    io.err << "obb-levels campaign: cannot write " << title.string() << ": " << code.message()
           << '\n';
    return EXIT_FAILED;
  }
  io.out << "splash_level.json: the title level\n";
  {
    ProgressBar bar(io.err, "campaign", plans.size(), io.progress);
    LevelBuilds builds(plans, options.jobs);
    for (std::size_t i = 0; i < plans.size(); ++i) {
      const int number = static_cast<int>(i);
      const LevelBuild& build = builds.wait(i);
      const std::optional<GeneratedLevel>& level = build.level;
      const double seconds = build.seconds;
      bar.clear();
      if (!level) {
        io.err << "obb-levels campaign: no layout met the plan of level " << number << '\n';
        return EXIT_FAILED;
      }
      if (!write_level(dir, number, *level, written, error)) {
        io.err << "obb-levels campaign: " << error << '\n';
        return EXIT_FAILED;
      }
      io.out << "level_" << number << ".json: " << summary(*level) << ", "
             << level->solutions.size() << " solution files (" << std::fixed << std::setprecision(1)
             << seconds << " s)\n";
      bar.update(i + 1);
    }
  }
  const int last = options.only_first > 0 ? static_cast<int>(plans.size()) - 1 : -1;
  for (const fs::path& path : stale_files(dir, written, last)) {
    fs::remove(path, ec);
    io.out << "removed " << path.filename().string() << " (not part of this campaign)\n";
  }
  return EXIT_OK;
}

}  // namespace obb::levels
