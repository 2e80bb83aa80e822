// The commands of obb-feed that read the players' ratings back: calibrate fits the star model to
// them, report shows them to the operator. Each returns the process exit code.
#pragma once

#include <filesystem>

#include "feed_commands.h"
#include "feed_ratings.h"

namespace obb::feed {

struct CalibrateOptions {
  std::filesystem::path dir;  // the feed folder written by publish
  RatingSource ratings;
  std::filesystem::path out;  // empty: dir/calibration.json
};
// Fits the star model to the mean ratings of the manifest's puzzles rated MIN_RATINGS times or
// more, prints the fit and writes it; exits 1 without writing when no puzzle is rated enough.
int calibrate_command(const CalibrateOptions& options, Output& io);

struct ReportOptions {
  std::filesystem::path dir;
  RatingSource ratings;
  std::filesystem::path out_dir;      // receives index.html
  std::filesystem::path calibration;  // empty: the predictions are the built-in model's
};
// Writes out_dir/index.html: the ratings by day and band, each band's histogram, the predicted
// stars against the mean ratings, and the puzzles rated furthest from their prediction.
int report_command(const ReportOptions& options, Output& io);

}  // namespace obb::feed
