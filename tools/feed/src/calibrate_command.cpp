/*
 * Fits the star model to the ratings players gave and writes it as a calibration file. The ratings
 * are loaded from a store, joined with the graded puzzles of the feed folder and reduced to
 * features, mean stars and rating counts for the fit. A table of the old and new weights is
 * printed before the file is written, so it appears even when the write fails. A source that
 * cannot be opened or loaded ends with EXIT_USAGE; too few ratings or a failed write ends with
 * EXIT_FAILED.
 */
#include <cstdio>
#include <ostream>

#include "atomic_file.h"
#include "difficulty_fit.h"
#include "puzzle/calibration_file.h"
#include "ratings_commands.h"

namespace obb::feed {
namespace {

std::string fixed(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%9.3f", v);
  return buf;
}

// Fills names to 18 characters so the number columns line up: "bias" gets 14 blanks. A name of 18
// or more still gets one, which keeps it apart from its number.
std::string padded(const std::string& name) {
  return name + std::string(name.size() < 18 ? 18 - name.size() : 1, ' ');
}

}  // namespace

int calibrate_command(const CalibrateOptions& options, Output& io) {
  std::string error;
  const std::unique_ptr<RatingStore> store = open_rating_source(options.ratings, error);
  if (!store) {
    io.err << "obb-feed calibrate: " << error << '\n';
    return EXIT_USAGE;
  }
  // The default model is both the starting point of the fit and the "before" column of the table.
  const puzzle::DifficultyModel prior;
  const std::optional<FeedRatings> feed = load_feed_ratings(options.dir, *store, prior, error);
  if (!feed) {
    io.err << "obb-feed calibrate: " << error << '\n';
    return EXIT_USAGE;
  }
  std::vector<RatedFeatures> rated;
  long long ratings = 0;
  for (const RatedPuzzle& p : feed->puzzles) {
    // Without metrics of a solvable level there are no features to fit. Skipped puzzles are also
    // missing from the ratings total printed below.
    if (!p.metrics || !p.metrics->solvable)
      continue;
    rated.push_back(
        {puzzle::difficulty_features(*p.metrics), rating_stars(p.mean_rating()), p.ratings()});
    ratings += p.ratings();
  }
  if (feed->ungraded > 0) {
    io.err << "obb-feed calibrate: " << feed->ungraded
           << " rated puzzles left out: their level files cannot be graded\n";
  }
  // Stops before the fit, so an existing calibration file is not replaced by one based on no data.
  if (rated.empty()) {
    io.err << "obb-feed calibrate: no puzzle in the manifest has " << MIN_RATINGS
           << " ratings yet; nothing written\n";
    return EXIT_FAILED;
  }
  const puzzle::Calibration fit = fit_difficulty(rated, prior);
  std::ostream& o = io.out;
  o << "fitted to " << fit.puzzles << " puzzles with " << MIN_RATINGS << " ratings or more ("
    << ratings << " ratings; " << feed->unlisted
    << " ratings of ids not in the manifest left out)\n";
  o << padded("weight") << "   before     after\n";
  for (std::size_t i = 0; i < puzzle::DIFFICULTY_FEATURES; ++i) {
    o << padded(puzzle::DIFFICULTY_FEATURE_NAMES[i]) << fixed(prior.weights[i])
      << fixed(fit.model.weights[i]) << '\n';
  }
  o << padded("bias") << fixed(prior.bias) << fixed(fit.model.bias) << '\n';
  o << padded("error (stars)") << fixed(fit.error_before) << fixed(fit.error_after) << '\n';
  const std::filesystem::path out =
      options.out.empty() ? options.dir / "calibration.json" : options.out;
  if (const std::error_code failed = write_text(out, puzzle::write_calibration_file(fit))) {
    io.err << "obb-feed calibrate: cannot write " << out.string() << ": " << failed.message()
           << '\n';
    return EXIT_FAILED;
  }
  o << "wrote " << out.string() << '\n';
  return EXIT_OK;
}

}  // namespace obb::feed
