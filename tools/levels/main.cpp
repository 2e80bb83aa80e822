// obb-levels: solve, verify, grade and generate level files, and build the campaign.
#include <CLI/CLI.hpp>

#include <iostream>

#include "commands.h"
#include "progress.h"

using namespace obb::levels;

namespace {

// Reports a parse error the way every command reports bad input: one line and the usage code.
int parse_failure(const CLI::App& app, const CLI::ParseError& e) {
  // CLI11 throws for --help as well, with the exit code Success; app.exit then prints the help
  // text, and this branch keeps it from being reported as a usage error.
  if (e.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) {
    app.exit(e);  // --help
    return EXIT_OK;
  }
  std::cerr << "obb-levels: " << e.what() << "\nRun with --help for the commands and options.\n";
  return EXIT_USAGE;
}

}  // namespace

// Options are declared first, then the command word is checked, the line parsed, and limits that
// involve two options compared; only then does the chosen command run, its return value being the
// exit code.
int main(int argc, char** argv) {
  CLI::App app{
      "Solve, verify, grade and generate One Big Blob level files, and build the campaign."};
  app.require_subcommand(1);
  bool no_progress = false;
  app.add_flag("--no-progress", no_progress, "Never draw progress bars");
  // Global flags may also follow the command; the commands inherit this.
  app.fallthrough();

  // CLI11 keeps references to these fields and writes them during app.parse, so each options
  // object must live in main until then, and a field whose option is absent keeps its default.
  SolveOptions solve;
  CLI::App* solve_cmd = app.add_subcommand(
      "solve", "Write the shortest solutions of a level as solution files beside it");
  solve_cmd->add_option("FILE", solve.level, "Level file")->required();
  solve_cmd
      ->add_option("--all-optimal", solve.all_optimal,
                   "Write up to N distinct shortest solutions (the first is the primary)")
      ->check(CLI::Range(1, 1000));
  solve_cmd
      ->add_option("--max-states", solve.max_states,
                   "Boards to visit before answering \"unknown\" (exit code 3)")
      ->check(CLI::Range(std::size_t{1}, std::size_t{2'000'000'000}));
  // Empty means no folder was given; solve.output_dir is then left as it was.
  std::string solve_out;
  solve_cmd->add_option("-o,--output-dir", solve_out, "Folder for the solution files");
  solve_cmd->add_flag("--print", solve.print, "Print the primary solution instead of writing it");

  VerifyOptions verify;
  CLI::App* verify_cmd = app.add_subcommand(
      "verify", "Replay solution files with the game's rules; fails unless each ends solved");
  verify_cmd->add_option("FILE", verify.level, "Level file")->required();
  verify_cmd->add_option("SOLUTION", verify.solutions,
                         "Solution files (default: every solution file beside the level)");

  GradeOptions grade;
  CLI::App* grade_cmd =
      app.add_subcommand("grade", "Difficulty metrics and the 0-5 star difficulty of a level");
  grade_cmd->add_option("FILE", grade.level, "Level file")->required();
  grade_cmd->add_option("--max-states", grade.max_states, "Boards to visit at most")
      ->check(CLI::Range(std::size_t{1}, std::size_t{2'000'000'000}));
  grade_cmd->add_option("--calibration", grade.calibration,
                        "Score and stars with the star model of this calibration file");

  GenerateOptions gen;
  // Kept as text so the parser can check it against the four names; it becomes a BarrierStyle only
  // when generate runs.
  std::string style = "scattered";
  CLI::App* gen_cmd = app.add_subcommand(
      "generate", "Random solvable levels with their shortest solutions, reproducible from a seed");
  gen_cmd->add_option("--size", gen.spec.size, "Board size")->required()->check(CLI::Range(1, 64));
  gen_cmd->add_option("--pieces", gen.spec.pieces, "Movable pieces")
      ->required()
      ->check(CLI::Range(2, 255));
  // The upper bound is 64 x 64, the number of cells on the largest board --size allows.
  gen_cmd->add_option("--barriers", gen.spec.barriers, "Barrier cells")
      ->required()
      ->check(CLI::Range(0, 4096));
  gen_cmd->add_option("--min-moves", gen.spec.min_moves, "Fewest moves a solution may need")
      ->required()
      ->check(CLI::Range(2, 200));
  gen_cmd
      ->add_option("--max-moves", gen.spec.max_moves, "Most moves the shortest solution may need")
      ->check(CLI::Range(2, 200));
  gen_cmd->add_option("--seed", gen.seed, "Random seed")->required();
  gen_cmd->add_option("--count", gen.count, "Levels to make")->check(CLI::Range(1, 10000));
  gen_cmd->add_option("--min-cells", gen.spec.min_piece_cells, "Fewest cells per piece")
      ->check(CLI::Range(1, 64));
  gen_cmd->add_option("--max-cells", gen.spec.max_piece_cells, "Most cells per piece")
      ->check(CLI::Range(1, 64));
  gen_cmd->add_option("--style", style, "Barrier layout")
      ->check(CLI::IsMember({"scattered", "walls", "corners", "holes"}));
  gen_cmd->add_option("--alternates", gen.alternates, "Alternate solution files per level")
      ->check(CLI::Range(0, 4));
  gen_cmd->add_option("--attempts", gen.attempts, "Layouts tried per level")
      ->check(CLI::Range(1, 10'000'000));
  gen_cmd
      ->add_option("--max-states", gen.spec.max_states,
                   "Boards searched per layout; layouts not solved within them are passed over")
      ->check(CLI::Range(std::size_t{1}, std::size_t{2'000'000'000}));
  std::string gen_out = ".";
  gen_cmd->add_option("-o,--output-dir", gen_out, "Folder for the files");
  gen_cmd->add_option("--prefix", gen.prefix, "File names: PREFIX_1.json, PREFIX_1_solution.json…");

  CampaignOptions campaign;
  std::string campaign_out;
  CLI::App* campaign_cmd =
      app.add_subcommand("campaign", "Build the tutorial, the title level and the campaign");
  campaign_cmd->add_option("OUT_DIR", campaign_out, "Folder for the level and solution files")
      ->required();
  campaign_cmd
      ->add_option("--only-first", campaign.only_first,
                   "Build only the tutorial, the title and the first N campaign levels (same bytes "
                   "as the full campaign)")
      ->check(CLI::Range(1, 99));
  campaign_cmd
      ->add_option("-j,--jobs", campaign.jobs,
                   "Levels built at the same time (the files are the same bytes for any count)")
      ->check(CLI::Range(1, 64));

  // Finds the first word without a leading dash before the parse, so that a misspelt command is
  // answered with the list of commands. In "--no-progress slove a.json" the flag is skipped and
  // "slove" is refused. This works because no global option here takes a value; one that did would
  // have its value taken for the command.
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg.starts_with("-"))
      continue;  // options before the command
    bool known = false;
    // The empty filter returns every declared command; the overload without arguments returns just
    // those parsed, which is none yet.
    for (const CLI::App* sub : app.get_subcommands({}))
      known = known || sub->get_name() == arg;
    if (!known) {
      std::cerr << "obb-levels: unknown command \"" << arg
                << "\" (commands: solve, verify, grade, generate, campaign)\n";
      return EXIT_USAGE;
    }
    // Words after the command are its own arguments, such as file names, and are left to the
    // parser.
    break;
  }
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return parse_failure(app, e);
  }
  // Each Range check sees a single option, so the pair is compared here, defaults included:
  // --min-cells 5 with --max-cells 3 passes both ranges and stops here.
  if (gen.spec.min_piece_cells > gen.spec.max_piece_cells) {
    std::cerr << "obb-levels generate: --min-cells is above --max-cells\n";
    return EXIT_USAGE;
  }
  if (gen.spec.min_moves > gen.spec.max_moves) {
    std::cerr << "obb-levels generate: --min-moves is above --max-moves\n";
    return EXIT_USAGE;
  }

  // Built after the parse, since no_progress has its value only then; bars also need stderr to be
  // a terminal.
  Output io{std::cout, std::cerr, !no_progress && stderr_is_terminal()};
  if (*solve_cmd) {
    if (!solve_out.empty())
      solve.output_dir = solve_out;
    return solve_command(solve, io);
  }
  if (*verify_cmd)
    return verify_command(verify, io);
  if (*grade_cmd)
    return grade_command(grade, io);
  if (*gen_cmd) {
    // Dereferenced without a test: the IsMember check on --style and the default leave only the
    // four listed names, so a name added there must be known to barrier_style_from_name as well.
    gen.spec.style = *barrier_style_from_name(style);
    gen.output_dir = gen_out;
    return generate_command(gen, io);
  }
  // No test is needed: require_subcommand(1) demands one command, and the other four have
  // returned.
  campaign.output_dir = campaign_out;
  return campaign_command(campaign, io);
}
