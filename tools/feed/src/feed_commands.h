// The commands of obb-feed, callable from the command line and from the tests. Each returns the
// process exit code (those of obb-levels) and writes its report to `out` and complaints to `err`.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "commands.h"
#include "daily_puzzle.h"

namespace obb::feed {

using levels::EXIT_FAILED;
using levels::EXIT_OK;
using levels::EXIT_USAGE;
using levels::Output;

struct PublishOptions {
  std::string from;  // the first day, YYYY-MM-DD or "today"
  int days = 1;
  std::filesystem::path out_dir;
  std::uint64_t seed = 1;
  int jobs = 0;                    // threads making puzzles; 0: one per core this process may use
  bool replace = false;            // make again the days the manifest lists already
  std::filesystem::path campaign;  // levels never repeated; empty: the packaged campaign
  std::vector<BandSpec> bands = feed_bands();
  std::filesystem::path calibration;  // a calibration file for stars and band targets; empty: none
};
// Writes a puzzle of each band for each day into out_dir/levels and merges their entries into
// out_dir/manifest.json. Days the manifest lists are left as they are unless `replace`; a puzzle
// whose canonical form the manifest (under another id) or the campaign holds is passed over for
// the next attempt. Fails with EXIT_FAILED, naming the day and band, where no attempt meets the
// band.
int publish_command(const PublishOptions& options, Output& io);

struct ServeOptions {
  std::filesystem::path dir;
  std::string host = "127.0.0.1";
  int port = 0;                // 0: any free port (the one taken is printed)
  std::filesystem::path db;    // SQLite file; empty: ratings.sqlite3 beside dir
  std::string postgres;        // a libpq connection string; replaces the SQLite file
  int threads = 64;            // requests answered at the same time
  std::filesystem::path site;  // a built web site served at "/", the feed then under "/feed/"
};
// Serves until SIGTERM or SIGINT.
int serve_command(const ServeOptions& options, Output& io);

}  // namespace obb::feed
