// obb-feed: publish a dated puzzle feed and serve it, with the rating endpoint.
#include <CLI/CLI.hpp>

#include <iostream>

#include "feed_commands.h"
#include "progress.h"
#include "ratings_cli.h"

using namespace obb::feed;

// Binds the options of all commands to local variables, parses once, then runs the command that
// was given. CLI11 keeps references to these variables and fills them during the parse, so they
// must stay alive until it ends, and their values mean nothing before it.
int main(int argc, char** argv) {
  CLI::App app{"Publish a dated One Big Blob puzzle feed and serve it, with the rating endpoint."};
  // Exactly one command must be given. The dispatch at the end relies on this: once publish and
  // the ratings commands are ruled out, serve is the one left.
  app.require_subcommand(1);
  bool no_progress = false;
  app.add_flag("--no-progress", no_progress, "Never draw progress bars");
  // Global flags may also follow the command; the commands inherit this.
  app.fallthrough();

  PublishOptions publish;
  // Read as plain text and copied into the options after the parse, like the other folder and file
  // strings below. A string whose option was not given stays empty.
  std::string publish_out;
  CLI::App* publish_cmd = app.add_subcommand(
      "publish",
      "Write easy, medium and hard puzzles for each day and merge them into the manifest");
  publish_cmd
      ->add_option("--from", publish.from, "First day, YYYY-MM-DD or today (this machine's date)")
      ->required();
  // Values outside a range are refused during the parse, so the command never starts with them.
  publish_cmd->add_option("--days", publish.days, "Days to publish")
      ->required()
      ->check(CLI::Range(1, 3660));
  publish_cmd->add_option("--out", publish_out, "Feed folder (manifest.json and levels/)")
      ->required();
  publish_cmd->add_option("--seed", publish.seed,
                          "Feed seed: a puzzle depends only on it, its day and its band");
  publish_cmd->add_option("--calibration", publish.calibration,
                          "Star model fitted by calibrate, for stars and band targets");
  publish_cmd
      ->add_option("-j,--jobs", publish.jobs,
                   "Puzzles made at the same time, each on its own thread (default: every core; "
                   "the output is the same for any number)")
      ->check(CLI::Range(1, 1024));
  publish_cmd->add_flag("--replace", publish.replace,
                        "Make again the days the manifest lists already (their ratings then mix "
                        "two puzzles)");
  std::string publish_campaign;
  publish_cmd->add_option("--campaign", publish_campaign,
                          "Folder of campaign levels the feed never repeats (default: the "
                          "packaged data)");

  ServeOptions serve;
  std::string serve_dir;
  std::string serve_db;
  CLI::App* serve_cmd = app.add_subcommand(
      "serve", "Serve the feed's files and take ratings (POST /rate, GET /stats/ID)");
  serve_cmd->add_option("--dir", serve_dir, "Feed folder written by publish")->required();
  serve_cmd->add_option("--port", serve.port, "TCP port (0: any free port, printed)")
      ->required()
      ->check(CLI::Range(0, 65535));
  serve_cmd->add_option("--host", serve.host, "Address to listen on");
  // Kept so that --postgres can exclude it: ratings live in one store, and giving both is a usage
  // error.
  CLI::Option* db_opt = serve_cmd->add_option(
      "--db", serve_db,
      "SQLite file for ratings (default: ratings.sqlite3 beside the feed folder)");
  serve_cmd
      ->add_option(
          "--postgres", serve.postgres,
          "PostgreSQL connection string or URL; servers sharing it share the ratings (keep a "
          "password in ~/.pgpass or PGPASSWORD, not here)")
      ->excludes(db_opt);
  std::string serve_site;
  serve_cmd->add_option("--site", serve_site,
                        "A built web site (make web) served at / from the same address; the feed "
                        "then moves under /feed/");
  serve_cmd
      ->add_option("--threads", serve.threads,
                   "Requests answered at the same time (connections waiting for theirs take none)")
      ->check(CLI::Range(1, 1024));

  RatingsCli ratings;
  add_ratings_commands(app, ratings);

  // CLI11 throws for --help as well as for mistakes, so the handler has to tell the two apart by
  // the exit code the exception carries.
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    if (e.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) {
      // Prints the help text; its return value is not needed, as the exit code is fixed on the
      // next line.
      app.exit(e);  // --help
      return EXIT_OK;
    }
    std::cerr << "obb-feed: " << e.what() << "\nRun with --help for the commands and options.\n";
    return EXIT_USAGE;
  }
  // Built only after the parse, since it reads no_progress. Bars are also left out when standard
  // error is not a terminal, so logs and pipes stay readable.
  Output io{std::cout, std::cerr, !no_progress && obb::levels::stderr_is_terminal()};
  // A command converts to true when it was given on the command line.
  if (*publish_cmd) {
    publish.out_dir = publish_out;
    publish.campaign = publish_campaign;
    return publish_command(publish, io);
  }
  // Zero is a successful run, so only a negative result may fall through to serve.
  if (const int code = run_ratings_commands(ratings, io); code >= 0)
    return code;
  serve.dir = serve_dir;
  serve.db = serve_db;
  serve.site = serve_site;
  return serve_command(serve, io);
}
