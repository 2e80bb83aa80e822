#include <ostream>

#include "atomic_file.h"
#include "content_hash.h"
#include "daily_puzzle.h"
#include "feed_commands.h"
#include "level_output.h"
#include "manifest.h"
#include "progress.h"
#include "puzzle/level_file.h"
#include "puzzle/rules.h"
#include "puzzle/solution_file.h"
#include "solution_output.h"

namespace obb::feed {
namespace {

namespace fs = std::filesystem;

constexpr int MAX_DAYS = 3660;

struct Written {
  std::string rev;
  bool changed = false;
};

// The revision of a level: its content hash, unless the file already published holds the same
// puzzle, whose revision then stands (clients keep their copies).
std::string revision_for(const puzzle::LevelFile& level, const fs::path& existing_path) {
  const std::string text = puzzle::write_level_file(level);
  const std::string fresh = content_hash(text);
  const std::optional<std::string> existing = read_text(existing_path);
  if (!existing)
    return fresh;
  std::optional<puzzle::LevelFile> old = puzzle::parse_level_file(*existing);
  const std::optional<puzzle::LevelFile> now = puzzle::parse_level_file(text);
  if (!old || !now || !old->rev || old->rev->empty())
    return fresh;
  const std::string old_rev = *old->rev;
  old->rev.reset();
  return *old == *now ? old_rev : fresh;
}

// Plays the solution on the level as the game's hints replay it; true when it ends solved.
bool solution_verifies(const std::string& level_text, const std::string& solution_text) {
  std::optional<puzzle::Board> board = puzzle::read_level_board(level_text);
  const std::optional<puzzle::SolutionFile> solution = puzzle::parse_solution_file(solution_text);
  if (!board || !solution || !solution->moves || solution->moves->empty())
    return false;
  puzzle::AliasMap aliases;
  for (const puzzle::Move& m : *solution->moves) {
    if (!puzzle::apply_recorded_move(*board, m, aliases))
      return false;
  }
  return board->is_solved();
}

// Writes the file unless it already holds exactly this text.
bool update_file(const fs::path& path, const std::string& text, bool& changed) {
  const std::optional<std::string> old = read_text(path);
  if (old && *old == text)
    return true;
  changed = true;
  return !write_text(path, text);
}

}  // namespace

int publish_command(const PublishOptions& options, Output& io) {
  const std::optional<Date> first = parse_date(options.from);
  if (!first) {
    io.err << "obb-feed publish: --from must be a calendar day written YYYY-MM-DD, not \""
           << options.from << "\"\n";
    return EXIT_USAGE;
  }
  if (options.days < 1 || options.days > MAX_DAYS) {
    io.err << "obb-feed publish: --days must be from 1 to " << MAX_DAYS << '\n';
    return EXIT_USAGE;
  }
  std::error_code ec;
  const fs::path manifest_path = options.out_dir / "manifest.json";
  std::vector<nlohmann::json> old_entries;
  if (fs::exists(manifest_path, ec)) {
    const std::optional<std::string> text = read_text(manifest_path);
    std::string error;
    const std::optional<Manifest> manifest =
        text ? parse_manifest(*text, error) : std::optional<Manifest>();
    if (!manifest) {
      // Publishing over it would drop every puzzle it lists.
      io.err << "obb-feed publish: " << manifest_path.string() << " cannot be read ("
             << (text ? error : "unreadable") << "); move it away or mend it first\n";
      return EXIT_USAGE;
    }
    if (manifest->ignored > 0) {
      io.err << "obb-feed publish: dropping " << manifest->ignored
             << " manifest entries without a valid id\n";
    }
    old_entries = manifest->entries;
  }

  const fs::path levels_dir = options.out_dir / "levels";
  fs::create_directories(levels_dir, ec);
  if (!fs::is_directory(levels_dir, ec)) {
    io.err << "obb-feed publish: cannot create the folder " << levels_dir.string() << '\n';
    return EXIT_USAGE;
  }
  const std::size_t total = static_cast<std::size_t>(options.days) * BANDS.size();
  levels::ProgressBar bar(io.err, "publishing", total, io.progress);
  std::vector<nlohmann::json> new_entries;
  int failures = 0;
  std::size_t done = 0;
  for (int d = 0; d < options.days; ++d) {
    const Date date = add_days(*first, d);
    const std::string day = format_date(date);
    for (std::string_view band : BANDS) {
      const std::string id = day + "-" + std::string(band);
      const std::optional<levels::GeneratedLevel> level =
          make_daily_puzzle(options.seed, date, band);
      bar.update(++done);
      auto fail = [&](const std::string& why) {
        bar.clear();
        io.err << "obb-feed publish: " << id << ": " << why << '\n';
        ++failures;
      };
      if (!level || level->solutions.empty()) {
        fail("the generator found no puzzle for this day and band");
        continue;
      }
      const std::uint64_t seed = puzzle_seed(options.seed, date, band);
      puzzle::LevelFile file = levels::level_file_for(*level, static_cast<int>(seed % 8));
      const fs::path level_path = levels_dir / (id + ".json");
      file.rev = revision_for(file, level_path);
      const std::string level_text = puzzle::write_level_file(file);
      const std::string solution_text = puzzle::write_solution_file(
          levels::solution_record(level->solutions.front(), id + ".json", level->nodes_evaluated));
      if (!solution_verifies(level_text, solution_text)) {
        fail("its solution does not replay to a solved board; nothing written");
        continue;
      }
      bool changed = false;
      const fs::path solution_path = levels_dir / (id + "_solution.json");
      if (!update_file(level_path, level_text, changed)) {
        fail("cannot write " + level_path.string());
        continue;
      }
      if (!update_file(solution_path, solution_text, changed)) {
        fail("cannot write " + solution_path.string());
        continue;
      }
      new_entries.push_back(
          entry_json({id, day, std::string(band), day + " " + std::string(band), *file.rev}));
      bar.clear();
      io.out << id << ": " << level->metrics.optimal_length << " moves, " << level->metrics.stars
             << " stars, rev " << *file.rev << (changed ? "" : " (unchanged)") << '\n';
    }
  }
  bar.finish();
  const std::vector<nlohmann::json> merged = merge_entries(old_entries, new_entries);
  bool manifest_changed = false;
  if (!update_file(manifest_path, write_manifest(merged), manifest_changed)) {
    io.err << "obb-feed publish: cannot write " << manifest_path.string() << '\n';
    return EXIT_FAILED;
  }
  io.out << manifest_path.string() << ": " << merged.size() << " puzzles\n";
  return failures > 0 ? EXIT_FAILED : EXIT_OK;
}

}  // namespace obb::feed
