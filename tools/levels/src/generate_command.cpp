/*
 * Makes the requested number of levels one after another: it draws random layouts until one passes
 * evaluate, then writes the level file and its solution files and prints a summary line. One
 * Random runs through the whole command, so a level depends on the draws made for the levels
 * before it. A failure ends the run, and files already written stay in the folder.
 */
#include <ostream>

#include "commands.h"
#include "files.h"
#include "level_output.h"
#include "progress.h"
#include "puzzle/level_file.h"
#include "solution_output.h"

namespace obb::levels {

int generate_command(const GenerateOptions& options, Output& io) {
  std::error_code ec;
  std::filesystem::create_directories(options.output_dir, ec);
  // Tests the folder rather than the result of create_directories, which is also false when the
  // folder already existed.
  if (!std::filesystem::is_directory(options.output_dir, ec)) {
    io.err << "obb-levels generate: cannot create the folder " << options.output_dir.string()
           << '\n';
    return EXIT_USAGE;
  }
  Random rng(options.seed);
  const auto attempts = static_cast<std::size_t>(options.attempts);
  ProgressBar bar(io.err, "generating", static_cast<std::size_t>(options.count) * attempts,
                  io.progress);
  for (int k = 0; k < options.count; ++k) {
    std::optional<GeneratedLevel> found;
    for (std::size_t a = 0; a < attempts && !found; ++a) {
      found = evaluate(random_layout(options.spec, rng), options.spec, options.alternates);
      bar.update(static_cast<std::size_t>(k) * attempts + a + 1);
    }
    if (!found) {
      bar.finish();
      io.err << "obb-levels generate: no level met the request in " << options.attempts
             << " attempts (" << k << " of " << options.count
             << " made); try fewer moves, a larger board or another seed\n";
      return EXIT_FAILED;
    }
    // Skips the unused attempts. With 100 attempts per level, a second level found on attempt 7
    // moves the bar from 107 to 200.
    bar.update(static_cast<std::size_t>(k + 1) * attempts);
    const std::string name = options.prefix + "_" + std::to_string(k + 1) + ".json";
    const std::filesystem::path path = options.output_dir / name;
    if (const std::error_code code =
            write_text(path, puzzle::write_level_file(level_file_for(*found, k)))) {
      bar.finish();
      io.err << "obb-levels generate: cannot write " << path.string() << ": " << code.message()
             << '\n';
      return EXIT_FAILED;
    }
    std::string error;
    write_solutions(options.output_dir, name, found->board, found->solutions,
                    found->nodes_evaluated, error);
    // The error text is the failure signal here; the returned paths are not used.
    if (!error.empty()) {
      bar.finish();
      io.err << "obb-levels generate: " << error << '\n';
      return EXIT_FAILED;
    }
    bar.clear();
    io.out << path.string() << ": " << found->metrics.optimal_length << " moves, "
           << found->metrics.stars << " stars, " << found->solutions.size() << " solution files\n";
  }
  bar.finish();
  return EXIT_OK;
}

}  // namespace obb::levels
