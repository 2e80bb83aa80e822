// The command-line options of obb-feed calibrate and obb-feed report.
#pragma once

#include <CLI/CLI.hpp>

#include <string>

#include "ratings_commands.h"

namespace obb::feed {

// Storage for the options of both commands. The parser writes into it by reference, so one object
// must stay in place from add_ratings_commands through the parse to run_ratings_commands. The app
// owns the two commands; the pointers only refer to them.
struct RatingsCli {
  CalibrateOptions calibrate;
  ReportOptions report;
  CLI::App* calibrate_cmd = nullptr;
  CLI::App* report_cmd = nullptr;
};

// Shared by calibrate and report, so both name their ratings the same way. Giving both sources is
// a parse error; giving neither passes the parse and is left to the command itself.
inline void add_rating_source_options(CLI::App& cmd, RatingSource& source) {
  CLI::Option* db = cmd.add_option("--db", source.db, "SQLite ratings file written by serve");
  cmd.add_option("--postgres", source.postgres, "PostgreSQL connection string or URL")
      ->excludes(db);
}

// Must run before the parse and before run_ratings_commands, which follows both command pointers
// without a check for null.
inline void add_ratings_commands(CLI::App& app, RatingsCli& cli) {
  cli.calibrate_cmd = app.add_subcommand(
      "calibrate", "Fit the star model to the players' ratings and write calibration.json");
  cli.calibrate_cmd->add_option("--dir", cli.calibrate.dir, "Feed folder written by publish")
      ->required();
  add_rating_source_options(*cli.calibrate_cmd, cli.calibrate.ratings);
  cli.calibrate_cmd->add_option("--out", cli.calibrate.out,
                                "Calibration file (default: calibration.json in the feed folder)");

  cli.report_cmd = app.add_subcommand(
      "report", "Write an HTML report of the ratings, with charts, for the operator");
  cli.report_cmd->add_option("--dir", cli.report.dir, "Feed folder written by publish")->required();
  add_rating_source_options(*cli.report_cmd, cli.report.ratings);
  cli.report_cmd->add_option("--out", cli.report.out_dir, "Folder for index.html")->required();
  cli.report_cmd->add_option("--calibration", cli.report.calibration,
                             "Predict stars with this calibration file");
}

// The exit code of the command given, or -1 when neither was.
inline int run_ratings_commands(const RatingsCli& cli, Output& io) {
  if (*cli.calibrate_cmd)
    return calibrate_command(cli.calibrate, io);
  if (*cli.report_cmd)
    return report_command(cli.report, io);
  // Distinct from the exit codes of the commands, so the caller can go on to its own commands.
  return -1;
}

}  // namespace obb::feed
