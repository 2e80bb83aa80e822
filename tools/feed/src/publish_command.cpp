/*
 * Makes a puzzle for each day and band of a run and writes its level file, its solution file and
 * the manifest. Options and the old manifest are checked first; slots already published are then
 * set aside, first candidates for the rest are made by several jobs, and one sequential pass
 * settles repeats, verifies and writes. That pass needs slots, to_make and firsts to keep the same
 * order, and it adds each accepted puzzle to the known ones as it goes. The manifest is written
 * last, so a run that stops early leaves the old one in place.
 */
#include <sched.h>

#include <ostream>
#include <set>
#include <sstream>
#include <thread>

#include "atomic_file.h"
#include "calibration_input.h"
#include "candidate_pool.h"
#include "content_hash.h"
#include "daily_puzzle.h"
#include "feed_commands.h"
#include "known_puzzles.h"
#include "level_output.h"
#include "manifest.h"
#include "progress.h"
#include "puzzle/level_file.h"
#include "puzzle/puzzle_form.h"
#include "puzzle/rules.h"
#include "puzzle/solution_file.h"
#include "solution_output.h"

namespace obb::feed {
namespace {

namespace fs = std::filesystem;

constexpr int MAX_DAYS = 3660;
// Attempts of one day and band, the first included, before the day fails.
constexpr int MAX_ATTEMPTS = 16;

struct Written {
  std::string rev;
  bool changed = false;
};

// The revision of a level: its content hash, unless the file already published holds the same
// puzzle, whose revision then stands (clients keep their copies).
std::string revision_for(const puzzle::LevelFile& level, const fs::path& existing_path) {
  const std::string text = puzzle::write_level_file(level);
  // The hash is taken before the caller stores the result in the level, so a revision never
  // depends on itself.
  const std::string fresh = content_hash(text);
  const std::optional<std::string> existing = read_text(existing_path);
  if (!existing)
    return fresh;
  std::optional<puzzle::LevelFile> old = puzzle::parse_level_file(*existing);
  // The new level goes through text and back as well, so both sides of the comparison have passed
  // the same writer and parser.
  const std::optional<puzzle::LevelFile> now = puzzle::parse_level_file(text);
  if (!old || !now || !old->rev || old->rev->empty())
    return fresh;
  const std::string old_rev = *old->rev;
  // The published file carries a revision and the new level has not been given its own yet; left
  // in place, it would make equal puzzles compare as different.
  old->rev.reset();
  return *old == *now ? old_rev : fresh;
}

// Plays the solution on the level as the game's hints replay it; true when it ends solved.
bool solution_verifies(const std::string& level_text, const std::string& solution_text) {
  std::optional<puzzle::Board> board = puzzle::read_level_board(level_text);
  const std::optional<puzzle::SolutionFile> solution = puzzle::parse_solution_file(solution_text);
  // An empty move list counts as a failure, even on a board that is solved from the start.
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
  // Set but never cleared, so one flag can be passed for several files and tells whether any of
  // them differed. It is set before the write and therefore also stands when the write fails.
  changed = true;
  return !write_text(path, text);
}

std::string stars_text(double stars) {
  std::ostringstream text;
  // The stream's default format drops trailing zeros: 2.5 stays "2.5", where std::to_string would
  // give "2.500000".
  text << stars;
  return text.str();
}

// The cores this process may run on (as nproc counts them), at least one.
int usable_cores() {
  cpu_set_t set;
  // The call fails when the kernel's mask is larger than cpu_set_t; the fallback then counts the
  // hardware threads, a number the standard lets be 0 when unknown, hence the floor of 1.
  if (::sched_getaffinity(0, sizeof set, &set) == 0)
    return std::max(1, CPU_COUNT(&set));
  return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

// One day and band of the run. The puzzle member points at an element of options.bands, so the
// options must outlive the slots.
struct Slot {
  PuzzleSlot puzzle;
  std::string day;
  std::string id;
  bool kept = false;  // listed in the manifest already, left as it is
};

}  // namespace

int publish_command(const PublishOptions& options, Output& io) {
  const std::optional<Date> first = parse_first_day(options.from);
  if (!first) {
    io.err << "obb-feed publish: --from must be a calendar day written YYYY-MM-DD or today, not \""
           << options.from << "\"\n";
    return EXIT_USAGE;
  }
  if (options.days < 1 || options.days > MAX_DAYS) {
    io.err << "obb-feed publish: --days must be from 1 to " << MAX_DAYS << '\n';
    return EXIT_USAGE;
  }
  if (options.jobs < 0) {
    io.err << "obb-feed publish: --jobs must be 0 (every core) or more\n";
    return EXIT_USAGE;
  }
  puzzle::DifficultyModel model;
  if (!levels::load_difficulty_model(options.calibration, "obb-feed publish", io, model))
    return EXIT_USAGE;
  std::error_code ec;
  const fs::path manifest_path = options.out_dir / "manifest.json";
  std::vector<nlohmann::json> old_entries;
  // A missing manifest is a first publish and leaves old_entries empty; one that exists but does
  // not parse stops the run.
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

  KnownPuzzles known;
  const fs::path campaign = options.campaign.empty() ? default_campaign_dir() : options.campaign;
  if (!known.add_campaign(campaign)) {
    if (!options.campaign.empty()) {
      io.err << "obb-feed publish: cannot read the campaign folder " << campaign.string() << '\n';
      return EXIT_USAGE;
    }
    io.err << "obb-feed publish: no campaign levels in " << campaign.string()
           << "; repeats of them go unchecked (--campaign DIR names the folder)\n";
  }
  const fs::path levels_dir = options.out_dir / "levels";
  // The error code is not looked at: the folder may exist already, and the is_directory test below
  // settles both cases.
  fs::create_directories(levels_dir, ec);
  if (!fs::is_directory(levels_dir, ec)) {
    io.err << "obb-feed publish: cannot create the folder " << levels_dir.string() << '\n';
    return EXIT_USAGE;
  }

  // Filled day by day with every band in turn, so a slot's index divided by the number of bands is
  // its day: with 3 bands, slot 7 belongs to day 2, counted from 0.
  std::vector<Slot> slots;
  std::set<std::string> run_ids;
  for (int d = 0; d < options.days; ++d) {
    const Date date = add_days(*first, d);
    for (const BandSpec& band : options.bands) {
      Slot slot{{date, &band}, format_date(date), "", false};
      slot.id = slot.day + "-" + std::string(band.name);
      run_ids.insert(slot.id);
      slots.push_back(std::move(slot));
    }
  }
  // What the manifest holds already may not come again under another id; days it lists are kept
  // unless they are to be made again.
  std::set<std::string> kept_ids;
  for (const nlohmann::json& entry : old_entries) {
    const auto it = entry.find("id");
    if (it == entry.end() || !it->is_string())
      continue;
    const std::string id = it->get<std::string>();
    // A puzzle about to be replaced is not registered as known, so making the same one again does
    // not count as a repeat of itself.
    if (options.replace && run_ids.count(id) != 0)
      continue;
    // An entry whose level file yields no form is neither known nor kept, so a slot of this run
    // with that id is made again.
    if (const std::optional<std::string> form = level_file_form(levels_dir / (id + ".json"))) {
      known.add(*form, id);
      kept_ids.insert(id);
    }
  }
  std::vector<PuzzleSlot> to_make;
  std::vector<std::size_t> made_slot;  // to_make's index -> slots' index
  std::vector<int> bands_left(static_cast<std::size_t>(options.days), 0);
  for (std::size_t i = 0; i < slots.size(); ++i) {
    slots[i].kept = kept_ids.count(slots[i].id) != 0;
    if (slots[i].kept)
      continue;
    to_make.push_back(slots[i].puzzle);
    made_slot.push_back(i);
    // Counts the slots still to be made for each day; a day is done when its count reaches 0.
    ++bands_left[i / options.bands.size()];
  }

  levels::ProgressBar bar(io.err, "publishing", static_cast<std::size_t>(options.days), io.progress,
                          "days");
  // Days whose bands are all kept have nothing to make and count as done before the work starts.
  std::size_t days_done =
      static_cast<std::size_t>(std::count(bands_left.begin(), bands_left.end(), 0));
  bar.update(days_done);
  // The callback gets an index into to_make, which made_slot turns into a slot and the division
  // into a day. It changes bands_left and days_done without a lock, so its calls must not overlap.
  std::vector<std::optional<DailyCandidate>> firsts =
      make_first_candidates(to_make, options.seed, model,
                            options.jobs == 0 ? usable_cores() : options.jobs, [&](std::size_t i) {
                              if (--bands_left[made_slot[i] / options.bands.size()] == 0)
                                bar.update(++days_done);
                            });
  bar.finish();

  // One pass in day order: a candidate that repeats a known puzzle gives way to the next attempt,
  // so the outcome is the same however the first candidates were shared out.
  std::vector<nlohmann::json> new_entries;
  int failures = 0;
  // Moves on only at slots that are not kept, the same ones that went into to_make, so it stays in
  // step with firsts. Skipping a slot before the move below would pair every later slot with the
  // wrong candidate.
  std::size_t next_made = 0;
  for (const Slot& slot : slots) {
    const std::string& id = slot.id;
    if (slot.kept) {
      io.out << id << ": kept as published\n";
      continue;
    }
    // Sets `form_of`; true when no puzzle known yet has that form.
    auto fresh = [&](const DailyCandidate& c, std::string& form_of) {
      form_of = puzzle::canonical_form(c.level.board);
      return known.holder(form_of) == nullptr;
    };
    auto fail = [&](const std::string& why) {
      io.err << "obb-feed publish: " << id << ": " << why << '\n';
      ++failures;
    };
    std::optional<DailyCandidate> candidate = std::move(firsts[next_made++]);
    const BandSpec& band = *slot.puzzle.band;
    // A candidate that missed every escalation, or repeats a known puzzle, gives way to the next
    // attempt.
    std::string form;
    int missed = 0;
    // The first candidate is already one attempt, so the numbers 1 to 15 make 15 more and reaching
    // 16 ends the search. The test runs before each retry, which means the last retry is still
    // judged. When the loop ends with a candidate, form holds the form of that candidate.
    for (int attempt = 1; !candidate || !fresh(*candidate, form); ++attempt) {
      missed += candidate ? 0 : 1;
      if (attempt == MAX_ATTEMPTS) {
        candidate.reset();
        break;
      }
      candidate = make_candidate(band, options.seed, slot.puzzle.date, attempt, model);
    }
    // Each attempt either gave nothing, counted in missed, or gave a repeat: with 10 missed of 16,
    // the message reports 6 repeats.
    if (!candidate) {
      fail("no puzzle met the " + std::string(band.name) + " band (lengths " +
           std::to_string(band.min_moves) + "-" + std::to_string(band.max_moves) + ", stars " +
           stars_text(band.min_stars) + "-" + stars_text(band.max_stars) + ") after the last " +
           "escalation of " + std::to_string(MAX_ATTEMPTS) + " attempts (" +
           std::to_string(MAX_ATTEMPTS - missed) + " repeated a known puzzle)");
      continue;
    }
    // Registered at once, so a later slot of this run cannot take the same puzzle.
    known.add(form, id);
    const levels::GeneratedLevel& level = candidate->level;
    const std::uint64_t seed = puzzle_seed(options.seed, slot.puzzle.date, band.name);
    // The seed is derived without the attempt number, so the value from 0 to 7 passed here does
    // not depend on which attempt won.
    puzzle::LevelFile file = levels::level_file_for(level, static_cast<int>(seed % 8));
    const fs::path level_path = levels_dir / (id + ".json");
    // Must come before level_text, which includes the revision, and before update_file overwrites
    // the published file it is compared with.
    file.rev = revision_for(file, level_path);
    const std::string level_text = puzzle::write_level_file(file);
    const std::string solution_text = puzzle::write_solution_file(
        levels::solution_record(level.solutions.front(), id + ".json", level.nodes_evaluated));
    // Checks the very texts that would be written, before either file is touched.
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
    // Reached only when both files hold their text. A slot that failed adds no entry, so an old
    // entry with its id comes through the merge unchanged.
    new_entries.push_back(entry_json({id, slot.day, std::string(band.name),
                                      slot.day + " " + std::string(band.name), *file.rev}));
    io.out << id << ": " << level.metrics.optimal_length << " moves, " << level.metrics.stars
           << " stars, " << level.board.size << " x " << level.board.size << ", rev " << *file.rev
           << (changed ? "" : " (unchanged)") << '\n';
  }
  const std::vector<nlohmann::json> merged = merge_entries(old_entries, new_entries);
  bool manifest_changed = false;
  if (!update_file(manifest_path, write_manifest(merged), manifest_changed)) {
    io.err << "obb-feed publish: cannot write " << manifest_path.string() << '\n';
    return EXIT_FAILED;
  }
  io.out << manifest_path.string() << ": " << merged.size() << " puzzles\n";
  // A failed slot does not stop the others: the rest is published and only the exit code tells of
  // the failure.
  return failures > 0 ? EXIT_FAILED : EXIT_OK;
}

}  // namespace obb::feed
