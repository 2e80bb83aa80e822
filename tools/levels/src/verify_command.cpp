/*
 * Replays solution files against their level and prints one result line for each. The level must
 * load and be searchable, otherwise the command ends in EXIT_USAGE before a file is read. Each
 * file starts from the level's own board, and a bad file does not keep the later ones from being
 * checked. One failure is enough for EXIT_FAILED.
 */
#include <ostream>

#include "commands.h"
#include "files.h"
#include "level_input.h"
#include "puzzle/rules.h"
#include "puzzle/solution_file.h"

namespace obb::levels {
namespace {

// Only `solved` decides between ok and FAILED; the three counters become notes on the same line.
struct Replay {
  bool solved = false;
  std::size_t pieces_left = 0;
  int skipped = 0;     // moves naming no piece on the board
  int blocked = 0;     // moves that changed nothing
  int undirected = 0;  // moves whose direction is not a unit step
};

// Plays the moves the way the hints replay a solution file.
Replay replay(puzzle::Board board, const std::vector<puzzle::Move>& moves) {
  Replay r;
  // Shared by all moves of one replay, so that what earlier moves recorded is there for later
  // ones.
  puzzle::AliasMap aliases;
  for (const puzzle::Move& m : moves) {
    // A move can be applied and still leave the board as it was; comparing with this copy is how
    // that is noticed.
    const puzzle::Board before = board;
    // Checked first, so a move without a unit direction is counted but never applied.
    if (!puzzle::is_direction(m.dir)) {
      ++r.undirected;
    } else if (!puzzle::apply_recorded_move(board, m, aliases)) {
      ++r.skipped;
    } else if (board == before) {
      ++r.blocked;
    }
  }
  // Judged after the last move, not at the first solved board.
  r.solved = board.is_solved();
  r.pieces_left = board.pieces.size();
  return r;
}

}  // namespace

int verify_command(const VerifyOptions& options, Output& io) {
  std::string error;
  const std::optional<LoadedLevel> level = load_level(options.level, error);
  if (!level) {
    io.err << "obb-levels verify: " << options.level.string() << ": " << error << '\n';
    return EXIT_USAGE;
  }
  if (std::string why = puzzle::search_refusal(level->board); !why.empty()) {
    // Touching or overlapping pieces play differently in the game than in a replay.
    io.err << "obb-levels verify: " << options.level.string() << ": cannot be replayed: " << why
           << '\n';
    return EXIT_USAGE;
  }
  // Files named by the caller replace the lookup of the level's existing solutions.
  std::vector<std::filesystem::path> paths = options.solutions;
  if (paths.empty())
    paths = existing_solutions(options.level);
  if (paths.empty()) {
    io.err << "obb-levels verify: no solution files for " << options.level.string() << '\n';
    return EXIT_FAILED;
  }
  int failures = 0;
  for (const auto& path : paths) {
    const std::optional<std::string> text = read_text(path);
    std::optional<puzzle::SolutionFile> solution;
    std::string why;
    if (!text) {
      why = "cannot be read";
    } else {
      solution = puzzle::parse_solution_file(*text, &why);
    }
    // A file can parse and still lack its moves, in which case the parser has given no reason.
    if (solution && !solution->moves)
      why = "no \"moves\" list";
    if (!solution || !solution->moves) {
      io.out << path.string() << ": FAILED (" << why << ")\n";
      ++failures;
      continue;
    }
    const std::vector<puzzle::Move>& moves = *solution->moves;
    const Replay r = replay(level->board, moves);
    io.out << path.string() << ": ";
    if (r.solved) {
      io.out << "ok, solved in " << moves.size() << " moves";
    } else {
      io.out << "FAILED, " << r.pieces_left << " movable pieces left after " << moves.size()
             << " moves";
      ++failures;
    }
    if (r.skipped > 0)
      io.out << "; " << r.skipped << " moves name no piece";
    if (r.blocked > 0)
      io.out << "; " << r.blocked << " moves change nothing";
    if (r.undirected > 0)
      io.out << "; " << r.undirected << " moves have no unit direction";
    // A missing length counts as 0, so a winning file of 12 moves without one is still ok but
    // notes "solution_length says 0".
    const int stored_length = solution->solution_length.value_or(0);
    if (stored_length != static_cast<int>(moves.size()))
      io.out << "; solution_length says " << stored_length;
    io.out << '\n';
  }
  return failures == 0 ? EXIT_OK : EXIT_FAILED;
}

}  // namespace obb::levels
