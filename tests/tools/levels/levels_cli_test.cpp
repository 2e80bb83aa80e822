// obb-levels driven as a player of the tools would: real files in a temporary folder, the real
// binary, its exit codes and messages.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "commands.h"
#include "puzzle/calibration_file.h"
#include "puzzle/level_file.h"
#include "puzzle/search.h"
#include "puzzle/solution_file.h"
#include "puzzle/solver.h"
#include "temp_dir.h"
#include "tool_run.h"

namespace obb::levels {
namespace {

namespace fs = std::filesystem;

// A code of -1 can't be mistaken for a result of the tool, since an exit status lies in 0..255. It
// stays -1 when the pipe could not be opened and is set again when the process did not exit
// normally.
struct ToolRun {
  int code = -1;
  std::string output;  // standard output and standard error together
};

// Runs the tool through the shell and waits for it to end. Since the shell splits args into words,
// paths in them must go through quoted(). --no-progress stands before the command, so args can
// begin with the command's name, and 2>&1 lets a test search messages and normal output in one
// string.
ToolRun run(const std::string& args) {
  ToolRun r;
  const std::string command = std::string(OBB_LEVELS_BINARY) + " --no-progress " + args + " 2>&1";
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr)
    return r;
  char buf[4096];
  std::size_t n;
  // Reads to the end of the output before pclose. Closing earlier could cut off a tool that is
  // still writing and change how it ends.
  while ((n = std::fread(buf, 1, sizeof buf, pipe)) > 0)
    r.output.append(buf, n);
  const int status = ::pclose(pipe);
  // pclose gives a wait status, not the exit code itself. A tool killed by a signal has no exit
  // code, so a crash shows as -1 and fails each comparison with an expected code.
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

// Single quotes keep spaces and other special characters of a path from the shell. The path itself
// must not contain a single quote, which would end the quoting early.
std::string quoted(const fs::path& p) {
  return "'" + p.string() + "'";
}

// 5 x 5, y counted upward: 1 at the bottom left, 2 at the top right, 3 in the middle column.
constexpr const char* SMALL_LEVEL = R"({
  "grid_size": 5,
  "polyominos": [
    {"poly_id": 1, "tiles": [[0, 0]]},
    {"poly_id": 2, "tiles": [[4, 4], [3, 4]]},
    {"poly_id": 3, "tiles": [[2, 2]]},
    {"piece_type": "BARRIER", "tiles": [[2, 0]]}
  ]
})";

// Two pieces walled off from each other.
constexpr const char* STUCK_LEVEL = R"({
  "grid_size": 3,
  "polyominos": [
    {"poly_id": 1, "tiles": [[0, 0]]},
    {"poly_id": 2, "tiles": [[2, 2]]},
    {"piece_type": "BARRIER", "tiles": [[1, 0], [0, 1], [1, 1], [2, 1], [1, 2]]}
  ]
})";

// Each case must end with EXIT_USAGE and name its own reason, so a refusal for some other cause
// does not pass. The files are all written first, and missing.json is deliberately never written.
TEST(LevelsCli, RefusesBadInputWithAClearMessage) {
  test::TempDir dir;
  dir.write("empty.json", "{}");
  dir.write("text.json", "not json");
  dir.write("zero.json", R"({"grid_size": 0, "polyominos": []})");
  dir.write("huge.json", R"({"grid_size": 100000, "polyominos": []})");
  // The first piece lacks the id and the second has one, so a check that stopped at finding some
  // id would miss it.
  dir.write("noid.json",
            R"({"polyominos": [{"tiles": [[0, 0]]}, {"poly_id": 2, "tiles": [[5, 5]]}]})");
  dir.write(
      "twice.json",
      R"({"polyominos": [{"poly_id": 1, "tiles": [[0, 0]]}, {"poly_id": 1, "tiles": [[5, 5]]}]})");
  // Cells (0, 0) and (1, 0) share an edge but belong to two movable pieces, so the board is
  // refused as a start position.
  dir.write(
      "touch.json",
      R"({"polyominos": [{"poly_id": 1, "tiles": [[0, 0]]}, {"poly_id": 2, "tiles": [[1, 0]]}]})");
  dir.write("small.json", SMALL_LEVEL);
  // The format and version are present, which leaves the absent weights object as the reason the
  // message must give.
  dir.write("calibration.json", R"({"format": "obb-difficulty-calibration", "version": 1})");
  const fs::path d = dir.path();
  struct Case {
    std::string args;
    std::string message;
  };
  // The sizes sit at or past the edges of 1..64: 0 and 65 are the nearest values outside it. In
  // the generate case with 5 and 3, it is the pair that is refused, as the least number of moves
  // exceeds the greatest. For options checked on the command line, only the option's name is
  // expected in the message.
  const Case cases[] = {
      {"solve " + quoted(d / "missing.json"), "no such file"},
      {"solve " + quoted(d / "empty.json"), "empty level object"},
      {"grade " + quoted(d / "text.json"), "not a JSON object"},
      {"grade " + quoted(d / "small.json") + " --calibration " + quoted(d / "calibration.json"),
       "calibration.json: not a calibration file (no object \"weights\")"},
      {"grade " + quoted(d / "small.json") + " --calibration " + quoted(d / "missing.json"),
       "missing.json: not a calibration file (cannot be read)"},
      {"verify " + quoted(d / "zero.json"), "grid_size 0 is outside 1..64"},
      {"solve " + quoted(d / "huge.json"), "grid_size 100000 is outside 1..64"},
      {"solve " + quoted(d / "noid.json"), "no poly_id"},
      {"solve " + quoted(d / "twice.json"), "used by two pieces"},
      {"solve " + quoted(d / "touch.json"), "movable pieces touch at the start"},
      {"solve", "FILE is required"},
      {"frobnicate", "frobnicate"},
      {"solve " + quoted(d / "small.json") + " --max-states 0", "--max-states"},
      {"generate --size 65 --pieces 3 --barriers 0 --min-moves 2 --seed 1", "--size"},
      {"generate --size 6 --pieces 3 --barriers 0 --min-moves 1 --seed 1", "--min-moves"},
      {"generate --size 6 --pieces 3 --barriers 0 --min-moves 5 --max-moves 3 --seed 1",
       "--min-moves is above --max-moves"},
      {"generate --size 6 --pieces 3 --barriers 0 --min-moves 2 --seed x", "--seed"},
  };
  for (const Case& c : cases) {
    const ToolRun r = run(c.args);
    // The arguments and the whole output are added to a failure, because the loop would otherwise
    // not tell which case broke.
    EXPECT_EQ(r.code, EXIT_USAGE) << c.args << "\n" << r.output;
    EXPECT_NE(r.output.find(c.message), std::string::npos) << c.args << "\n" << r.output;
  }
  // Asking for help is a success, unlike the usage errors above, and help after a command lists
  // that command's own options.
  EXPECT_EQ(run("--help").code, EXIT_OK);
  EXPECT_NE(run("generate --help").output.find("--min-moves"), std::string::npos);
}

// Checks the written solution against the solver library called directly, then checks that verify
// accepts what solve wrote and rejects a solution that was cut short.
TEST(LevelsCli, SolveWritesShortestSolutionsThatVerify) {
  test::TempDir dir;
  dir.write("small.json", SMALL_LEVEL);
  const fs::path level = dir.path() / "small.json";
  // No output folder is given, so the solutions land beside the level: the first as
  // small_solution.json, the next as small_solution_2.json.
  const ToolRun solved = run("solve " + quoted(level) + " --all-optimal 3");
  ASSERT_EQ(solved.code, EXIT_OK) << solved.output;
  const std::optional<puzzle::Board> board = puzzle::read_level_board(dir.read("small.json"));
  ASSERT_TRUE(board);
  // The reference answer comes from the same level text. The test needs the solver to be
  // deterministic, since a level can have several shortest solutions and the moves are compared
  // one by one, not just by their number.
  const puzzle::SolveResult best = puzzle::solve(*board);
  ASSERT_EQ(best.status, puzzle::SolveStatus::SOLVED);
  const std::optional<puzzle::SolutionFile> primary =
      puzzle::parse_solution_file(dir.read("small_solution.json"));
  ASSERT_TRUE(primary);
  EXPECT_EQ(primary->moves, best.moves);
  EXPECT_EQ(primary->solution_length, static_cast<int>(best.moves.size()));
  EXPECT_EQ(primary->puzzle_file, "small.json");
  EXPECT_EQ(primary->nodes_evaluated, static_cast<long long>(best.boards_visited));
  EXPECT_TRUE(primary->solved);
  EXPECT_TRUE(dir.exists("small_solution_2.json")) << solved.output;

  // With no solution named, verify finds the level's solutions by itself, including the numbered
  // one.
  const ToolRun verified = run("verify " + quoted(level));
  EXPECT_EQ(verified.code, EXIT_OK) << verified.output;
  EXPECT_NE(verified.output.find("small_solution_2.json: ok"), std::string::npos);

  // A solution that stops one move short fails, and so does the whole run.
  puzzle::SolutionFile shortened = *primary;
  // Only the copy loses its last move; small_solution.json on disk stays whole for the mixed run
  // below. As the full solution is a shortest one, its moves without the last cannot solve the
  // level.
  shortened.moves->pop_back();
  dir.write("short.json", puzzle::write_solution_file(shortened));
  // The bad file comes before the good one, so the "ok" expected for the second shows that verify
  // goes on after a failure, while the exit code still reports it.
  const ToolRun failed = run("verify " + quoted(level) + " " + quoted(dir.path() / "short.json") +
                             " " + quoted(dir.path() / "small_solution.json"));
  EXPECT_EQ(failed.code, EXIT_FAILED);
  EXPECT_NE(failed.output.find("short.json: FAILED"), std::string::npos) << failed.output;
  EXPECT_NE(failed.output.find("small_solution.json: ok"), std::string::npos);

  const ToolRun printed = run("solve " + quoted(level) + " --print");
  EXPECT_EQ(printed.code, EXIT_OK);
  EXPECT_NE(printed.output.find("\"moves\""), std::string::npos);
}

// The tools read levels with the values and defaults the game reads, leave out barrier cells off
// the board as the game does, and write only solutions that verify.
TEST(LevelsCli, ReadsLevelsAsTheGameDoes) {
  test::TempDir dir;
  // A text size is the default 8; a type that is no text is movable; barriers off the board,
  // some far off, block nothing.
  dir.write("odd.json", R"({"grid_size": "8", "polyominos": [
    {"poly_id": 1, "piece_type": 5, "tiles": [[0, 0]]},
    {"poly_id": 2, "tiles": [[7, 7]]},
    {"piece_type": "BARRIER", "tiles": [[-1, 0], [8, 3], [3, 8], [100000, -100000]]},
    {"piece_type": "BARRIER", "tiles": [[2147483647, 5], [4, -2147483648]]}
  ]})");
  const fs::path level = dir.path() / "odd.json";
  const ToolRun solved = run("solve " + quoted(level));
  ASSERT_EQ(solved.code, EXIT_OK) << solved.output;
  // Two moves fit pieces that slide until something stops them on an 8 x 8 board: for example
  // piece 1 goes right from (0, 0) to (7, 0), then up to (7, 6), against piece 2 at (7, 7).
  // Barrier cells such as (8, 3) lie one past the last column, 7, and the cells at the limits of
  // int would overflow in careless arithmetic.
  EXPECT_NE(solved.output.find("solved in 2 moves"), std::string::npos) << solved.output;
  const ToolRun verified = run("verify " + quoted(level));
  EXPECT_EQ(verified.code, EXIT_OK) << verified.output;
}

TEST(LevelsCli, EveryShortestSolutionWrittenVerifiesWhenEqualShapesCanTradePlaces) {
  test::TempDir dir;
  // Three single cells: the search finds 17 shortest ways, one of which names the wrong cell.
  dir.write("cells.json", R"({"grid_size": 5, "polyominos": [
    {"poly_id": 1, "tiles": [[1, 4]]},
    {"poly_id": 2, "tiles": [[1, 2]]},
    {"poly_id": 3, "tiles": [[3, 3]]},
    {"piece_type": "BARRIER", "tiles": [[2, 3], [0, 3]]}
  ]})");
  const fs::path level = dir.path() / "cells.json";
  // 45 is more than the 17 ways the search finds, so the limit itself leaves none out. Each way
  // that reaches a file must then pass verify below.
  const ToolRun solved = run("solve " + quoted(level) + " --all-optimal 45");
  ASSERT_EQ(solved.code, EXIT_OK) << solved.output;
  const ToolRun verified = run("verify " + quoted(level));
  EXPECT_EQ(verified.code, EXIT_OK) << verified.output;
  // The exit code speaks for the whole run; this looks at the lines for the single files as well.
  EXPECT_EQ(verified.output.find("FAILED"), std::string::npos) << verified.output;
}

// Puts three moves without a unit direction in front of a good solution. Verify names them in its
// output, yet they count as moves and the solution still passes with EXIT_OK, because the real
// moves after them solve the level.
TEST(LevelsCli, VerifyRefusesMovesWithoutAUnitDirection) {
  test::TempDir dir;
  dir.write("small.json", SMALL_LEVEL);
  ASSERT_EQ(run("solve " + quoted(dir.path() / "small.json")).code, EXIT_OK);
  std::optional<puzzle::SolutionFile> solution =
      puzzle::parse_solution_file(dir.read("small_solution.json"));
  ASSERT_TRUE(solution && solution->moves);
  const std::string text = dir.read("small_solution.json");
  // The text is spliced by hand and relies on the writer putting each move on its own line,
  // indented by four spaces. The first match is then the start of the first move.
  const std::string first_move = "\n    [";
  const std::size_t at = text.find(first_move);
  ASSERT_NE(at, std::string::npos);
  // The rest of the text begins with the newline and bracket of the old first move, so the comma
  // after the third odd move keeps the JSON valid. The three directions differ in kind: one whose
  // negation overflows an int, one of no length, and one along an axis but two cells long.
  dir.write("odd_solution.json", text.substr(0, at) +
                                     "\n    [1, [0, -2147483648]], [1, [0, 0]], [1, [2, 0]]," +
                                     text.substr(at));
  const ToolRun r = run("verify " + quoted(dir.path() / "small.json") + " " +
                        quoted(dir.path() / "odd_solution.json"));
  EXPECT_EQ(r.code, EXIT_OK) << r.output;
  // The odd moves are part of the total: a solution of 2 moves is reported as solved in 5.
  EXPECT_NE(r.output.find("ok, solved in " + std::to_string(solution->moves->size() + 3)),
            std::string::npos)
      << r.output;
  EXPECT_NE(r.output.find("3 moves have no unit direction"), std::string::npos) << r.output;
}

// Scripts can tell the two outcomes apart by exit code: EXIT_FAILED when the search proves there
// is no solution, EXIT_UNKNOWN when it stops at its limit first.
TEST(LevelsCli, SolveTellsUnsolvableFromUnknown) {
  test::TempDir dir;
  dir.write("stuck.json", STUCK_LEVEL);
  dir.write("small.json", SMALL_LEVEL);
  const ToolRun stuck = run("solve " + quoted(dir.path() / "stuck.json"));
  EXPECT_EQ(stuck.code, EXIT_FAILED);
  EXPECT_NE(stuck.output.find("unsolvable"), std::string::npos) << stuck.output;
  // This level has a solution, but a limit of 2 states ends the search before it is found. The
  // answer must then be "unknown", not "unsolvable", and no solution file may appear.
  const ToolRun bounded = run("solve " + quoted(dir.path() / "small.json") + " --max-states 2");
  EXPECT_EQ(bounded.code, EXIT_UNKNOWN);
  EXPECT_NE(bounded.output.find("unknown"), std::string::npos) << bounded.output;
  EXPECT_FALSE(dir.exists("small_solution.json"));
}

// Grades once with the built-in model, looking only for the labels, then with a calibration simple
// enough to work out the expected score by hand.
TEST(LevelsCli, GradeReportsMetricsAndStars) {
  test::TempDir dir;
  dir.write("small.json", SMALL_LEVEL);
  const ToolRun r = run("grade " + quoted(dir.path() / "small.json"));
  EXPECT_EQ(r.code, EXIT_OK) << r.output;
  for (const char* line : {"optimal length:", "optimal solutions:", "mean branching:",
                           "dead-end boards:", "distance profile:", "difficulty:"}) {
    EXPECT_NE(r.output.find(line), std::string::npos) << line << "\n" << r.output;
  }
  // A calibration's model gives the score and stars: here one star per move, less a half.
  puzzle::Calibration c;
  // With the other weights at zero, the score is the optimal length less 0.5, so a level of 3
  // moves scores 2.50.
  c.model.weights.fill(0.0);
  c.model.weights[puzzle::FEATURE_OPTIMAL_LENGTH] = 1.0;
  c.model.bias = -0.5;
  dir.write("calibration.json", puzzle::write_calibration_file(c));
  const ToolRun calibrated = run("grade " + quoted(dir.path() / "small.json") + " --calibration " +
                                 quoted(dir.path() / "calibration.json"));
  EXPECT_EQ(calibrated.code, EXIT_OK) << calibrated.output;
  const std::size_t at = calibrated.output.find("optimal length:");
  ASSERT_NE(at, std::string::npos);
  // 15 is the length of "optimal length:", and atoi skips the blanks that pad the column. If no
  // number followed, it would give 0, which the check below catches.
  const int moves = std::atoi(calibrated.output.c_str() + at + 15);
  ASSERT_GE(moves, 2);
  char expected[64];
  // The blanks after the label are part of the expected text, so a change to the report's column
  // width must be made here too.
  std::snprintf(expected, sizeof expected, "score:              %.2f", moves - 0.5);
  EXPECT_NE(calibrated.output.find(expected), std::string::npos) << calibrated.output;
  // Stars stop at 5 while the score does not: 6 moves would give a score of 5.50 but 5.0 stars.
  std::snprintf(expected, sizeof expected, "difficulty:         %.1f stars",
                std::min(5.0, moves - 0.5));
  EXPECT_NE(calibrated.output.find(expected), std::string::npos) << calibrated.output;
}

// Same seed, same bytes; every level is solvable, starts with no pieces touching and needs at least
// the requested number of moves.
TEST(LevelsCli, GenerateIsReproducibleAndMeetsTheRequest) {
  test::TempDir a;
  test::TempDir b;
  const std::string request =
      "generate --size 6 --pieces 4 --barriers 3 --min-moves 4 --seed 77 --count 3 --style walls";
  // The two runs differ only in their output folder, so a difference between the files would come
  // from something other than the request, such as the clock or the path.
  ASSERT_EQ(run(request + " -o " + quoted(a.path())).code, EXIT_OK);
  ASSERT_EQ(run(request + " -o " + quoted(b.path())).code, EXIT_OK);
  for (int k = 1; k <= 3; ++k) {
    const std::string name = "generated_" + std::to_string(k);
    EXPECT_EQ(a.read(name + ".json"), b.read(name + ".json"));
    EXPECT_EQ(a.read(name + "_solution.json"), b.read(name + "_solution.json"));
    const std::optional<puzzle::Board> board = puzzle::read_level_board(a.read(name + ".json"));
    ASSERT_TRUE(board);
    EXPECT_EQ(board->size, 6);
    EXPECT_EQ(board->pieces.size(), 4u);
    // An empty refusal means the solver accepts the board as a start position, which rules out
    // movable pieces that touch.
    EXPECT_EQ(puzzle::search_refusal(*board), "");
    // The level is solved again here, so the minimum of 4 moves does not rest on the solution file
    // the generator wrote; verify checks that file separately.
    const puzzle::SolveResult best = puzzle::solve(*board);
    ASSERT_EQ(best.status, puzzle::SolveStatus::SOLVED);
    EXPECT_GE(best.moves.size(), 4u);
    EXPECT_EQ(run("verify " + quoted(a.path() / (name + ".json"))).code, EXIT_OK);
  }
  // One seed must still give different levels within a run.
  EXPECT_NE(a.read("generated_1.json"), a.read("generated_2.json"));
}

// A slice of the campaign comes out byte for byte as shipped, run after run.
// Files an earlier build or a hand-made placeholder left for the levels built are removed; others
// stay.
TEST(LevelsCli, CampaignSliceRebuildsTheShippedFiles) {
  test::TempDir out;
  // Level 2 is among the levels built, so this leftover solution has to go. Level 40 is outside
  // the slice, so its file has to stay.
  out.write("level_2_solution_9.json", R"({"moves": []})");
  out.write("level_40.json", "{}");
  const ToolRun r = run("campaign " + quoted(out.path()) + " --only-first 4");
  ASSERT_EQ(r.code, EXIT_OK) << r.output;
  EXPECT_FALSE(out.exists("level_2_solution_9.json"));
  ASSERT_TRUE(out.exists("level_40.json"));
  // The placeholder has done its work. Left in the folder, it would be compared with the shipped
  // files below and fail, as the command did not write it.
  std::filesystem::remove(out.path() / "level_40.json");
  const fs::path shipped = fs::path(OBB_SOURCE_DIR) / "data" / "puzzles";
  int compared = 0;
  // Goes from the files written to the shipped ones, so an extra file fails the test. A file that
  // was not written goes unnoticed here, which is why the number compared is checked at the end.
  for (const auto& entry : fs::directory_iterator(out.path())) {
    const std::string name = entry.path().filename().string();
    ASSERT_TRUE(fs::is_regular_file(shipped / name)) << name << " is not shipped";
    EXPECT_EQ(out.read(name), test::read_text(shipped / name)) << name;
    ++compared;
  }
  EXPECT_GE(compared, 6);  // the title level, levels 0 to 4 and their solutions
}

// On a full disk (a file size limit below every file written) each command fails with the reason,
// and the file it would have replaced keeps its old bytes; no temporary file is left.
TEST(LevelsCli, WritesThatFailKeepTheOldFiles) {
  // In bytes. It must stay below the size of each file the commands write, or a write would
  // succeed and the case would prove nothing.
  constexpr rlim_t FULL_AFTER = 100;
  const std::string old = "{}";
  struct Case {
    std::string name;
    std::vector<std::string> args;  // after the binary; OUT stands for the output folder
    std::string replaced;           // the first file the command writes
  };
  const std::vector<Case> cases{
      {"solve", {"solve", "LEVEL", "-o", "OUT"}, "small_solution.json"},
      {"generate",
       {"generate", "--size", "6", "--pieces", "3", "--barriers", "0", "--min-moves", "2", "--seed",
        "1", "-o", "OUT"},
       "generated_1.json"},
      {"campaign", {"campaign", "OUT", "--only-first", "1"}, "splash_level.json"},
  };
  for (const Case& c : cases) {
    test::TempDir dir;
    dir.write("small.json", SMALL_LEVEL);
    dir.write("out/" + c.replaced, old);
    std::vector<std::string> args{OBB_LEVELS_BINARY, "--no-progress"};
    for (const std::string& a : c.args) {
      // Only a whole argument equal to OUT or LEVEL is replaced; the paths are not known until
      // this case's folder exists.
      args.push_back(a == "OUT"     ? (dir.path() / "out").string()
                     : a == "LEVEL" ? (dir.path() / "small.json").string()
                                    : a);
    }
    const test::ToolRun r = test::run_tool(args, FULL_AFTER);
    EXPECT_EQ(r.code, EXIT_FAILED) << c.name << "\n" << r.output;
    // "File too large" is the system's text for EFBIG, the error of a write past the file size
    // limit. The full path is expected too, so the message must name the target and not a
    // temporary file.
    EXPECT_NE(r.output.find("cannot write " + (dir.path() / "out" / c.replaced).string() +
                            ": File too large"),
              std::string::npos)
        << c.name << "\n"
        << r.output;
    EXPECT_EQ(dir.read("out/" + c.replaced), old) << c.name;
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(dir.path() / "out"))
      left.push_back(entry.path().filename().string());
    // The folder held one file before the run and must hold just that one after it, so neither a
    // temporary file nor a later output of the command can be left.
    EXPECT_EQ(left, std::vector<std::string>{c.replaced}) << c.name;
  }
}

}  // namespace
}  // namespace obb::levels
