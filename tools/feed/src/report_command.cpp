/*
 * Builds one HTML page from a feed's stored ratings and writes it as index.html. The command loads
 * the model, opens the ratings and joins them with the feed folder's puzzles; a failure up to
 * there ends it before the output folder is touched. The page is then put together as one string
 * from that result, a shared list of bands and a list of pointers to the puzzles with a usable
 * prediction. Those pointers lead into the loaded puzzles, which must stay in place until the page
 * is built.
 */
#include <algorithm>
#include <cmath>
#include <ostream>

#include "atomic_file.h"
#include "calibration_input.h"
#include "difficulty_fit.h"
#include "puzzle/feed_manifest.h"
#include "ratings_commands.h"
#include "report_charts.h"
#include "xml_text.h"

namespace obb::feed {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t FURTHEST = 10;  // puzzles listed as rated furthest from their prediction

constexpr const char* STYLE =
    "body{font-family:sans-serif;margin:24px;color:#222;background:#fafafa}"
    "h2{margin-top:32px}svg.chart{background:#fff;border:1px solid #ddd;margin:4px}"
    "svg text{font-size:11px;fill:#333}line.axis{stroke:#555}line.grid{stroke:#eee}"
    "line.diagonal{stroke:#999;stroke-dasharray:4 3}line.fit{stroke:#2a5db0;stroke-width:2}"
    "path.series{stroke-width:1.5}circle.dot{fill:#2a5db0;fill-opacity:0.55}"
    "rect.floor{fill:#e9e6df}table{border-collapse:collapse}"
    "td,th{border-bottom:1px solid #ddd;padding:4px 10px;text-align:right}"
    "td.id,th.id{text-align:left}";

// The model's score, held to the star scale.
double predicted(const RatedPuzzle& p) {
  // Dereferences metrics without a test, so callers pass puzzles that report_html has let into its
  // judged list. A score of 5.7 becomes 5.0 and one of -0.3 becomes 0.0.
  return std::clamp(p.metrics->score, 0.0, 5.0);
}

// The bands found, in the feed's order of bands (then by name).
std::vector<std::string> bands_of(const FeedRatings& feed) {
  std::vector<std::string> bands;
  for (const RatedPuzzle& p : feed.puzzles) {
    if (std::find(bands.begin(), bands.end(), p.band) == bands.end())
      bands.push_back(p.band);
  }
  // Bands of equal rank fall back to their names, so the order does not depend on where a band
  // first turned up in the feed.
  std::sort(bands.begin(), bands.end(), [](const std::string& a, const std::string& b) {
    return std::make_pair(puzzle::band_rank(a), a) < std::make_pair(puzzle::band_rank(b), b);
  });
  return bands;
}

std::string day_section(const FeedRatings& feed, const std::vector<std::string>& bands) {
  std::vector<std::string> days;
  for (const RatedPuzzle& p : feed.puzzles) {
    if (std::find(days.begin(), days.end(), p.date) == days.end())
      days.push_back(p.date);
  }
  std::sort(days.begin(), days.end());
  std::vector<BandSeries> series;
  for (const std::string& band : bands) {
    BandSeries s{band, std::vector<long long>(days.size(), -1)};
    for (const RatedPuzzle& p : feed.puzzles) {
      if (p.band == band) {
        // Every date was collected and sorted above, so the search lands on an exact match and the
        // index stays inside per_day.
        const auto d = std::lower_bound(days.begin(), days.end(), p.date) - days.begin();
        long long& n = s.per_day[static_cast<std::size_t>(d)];
        // Lifting -1 to 0 first keeps the gap mark out of the sum: two puzzles of one day with 3
        // and 4 ratings take n from -1 to 3 to 7. A puzzle nobody rated leaves 0, a point on the
        // line rather than a gap.
        n = std::max(n, 0LL) + p.ratings();
      }
    }
    series.push_back(std::move(s));
  }
  return "<h2>Ratings per day and band</h2>\n<p>Each day's puzzle of each band: how many devices "
         "rated it (a gap: the band has no puzzle that day).</p>\n" +
         ratings_per_day_chart(days, series);
}

std::string histogram_section(const FeedRatings& feed, const std::vector<std::string>& bands) {
  std::string s = "<h2>Ratings by band</h2>\n<p>Each device's latest rating, 1 to 5.</p>\n<div>\n";
  for (const std::string& band : bands) {
    std::array<long long, 5> devices{};
    for (const RatedPuzzle& p : feed.puzzles) {
      if (p.band == band) {
        for (std::size_t r = 0; r < devices.size(); ++r)
          devices[r] += p.devices[r];
      }
    }
    s += band_histogram(band, devices);
  }
  return s + "</div>\n";
}

std::string prediction_section(const std::vector<const RatedPuzzle*>& judged) {
  std::vector<PredictionDot> dots;
  // Both axes are in stars: by the formula in the text below, a mean rating of 3 becomes (3 - 1) *
  // 5/4 = 2.5. The number of ratings sets the dot's weight, not its position.
  for (const RatedPuzzle* p : judged)
    dots.push_back(
        {p->id, predicted(*p), rating_stars(p->mean_rating()), puzzle_weight(p->ratings())});
  return "<h2>Predicted stars against mean rating</h2>\n<p>One dot per puzzle with " +
         std::to_string(MIN_RATINGS) +
         " ratings or more; a rating r reads as (r &#8722; 1) &#215; 5/4 stars. Dashed: a perfect "
         "prediction; blue: the weighted least-squares line through the dots.</p>\n" +
         prediction_chart(dots);
}

// Takes the list by value because it reorders and shortens it, which leaves the caller's list as
// it was.
std::string furthest_section(std::vector<const RatedPuzzle*> judged) {
  // Positive when the puzzle was rated above its prediction, negative when below.
  auto miss = [](const RatedPuzzle* p) { return rating_stars(p->mean_rating()) - predicted(*p); };
  // Ordered by the size of the miss, whatever its sign: -1.5 comes before 1.2. The stable sort
  // keeps equal misses in feed order.
  std::stable_sort(judged.begin(), judged.end(), [&](const RatedPuzzle* a, const RatedPuzzle* b) {
    return std::abs(miss(a)) > std::abs(miss(b));
  });
  // The min matters for short lists: resizing 4 entries to 10 would append null pointers, which
  // the loop below dereferences.
  judged.resize(std::min(judged.size(), FURTHEST));
  std::string s =
      "<h2>Rated furthest from their prediction</h2>\n<table class=\"furthest\">\n<tr><th "
      "class=\"id\">puzzle</th><th>ratings</th><th>mean rating</th><th>rated stars</th>"
      "<th>predicted</th><th>difference</th><th>moves</th><th>board</th></tr>\n";
  for (const RatedPuzzle* p : judged) {
    const std::string id = xml_escape(p->id);
    s += "<tr class=\"puzzle\" data-id=\"" + id + "\" data-difference=\"" + decimal(miss(p), 2) +
         "\"><td class=\"id\">" + id + "<br/>" + xml_escape(p->band) + "</td><td>" +
         std::to_string(p->ratings()) + "</td><td>" + decimal(p->mean_rating(), 2) + "</td><td>" +
         decimal(rating_stars(p->mean_rating()), 2) + "</td><td>" + decimal(predicted(*p), 2) +
         "</td><td>" + decimal(miss(p), 2) + "</td><td>" +
         std::to_string(p->metrics->optimal_length) + "</td><td>" +
         board_drawing(p->board, p->colors) + "</td></tr>\n";
  }
  return s + "</table>\n";
}

std::string report_html(const FeedRatings& feed, const std::string& model_name) {
  std::vector<const RatedPuzzle*> judged;
  long long ratings = 0;
  for (const RatedPuzzle& p : feed.puzzles) {
    // Counted before the test below, so the total includes ratings of puzzles that have no usable
    // prediction.
    ratings += p.ratings();
    // metrics is tested before it is read. A puzzle left out here still counts in the day and band
    // sections.
    if (p.metrics && p.metrics->solvable)
      judged.push_back(&p);
  }
  const std::vector<std::string> bands = bands_of(feed);
  std::string s =
      "<!DOCTYPE html>\n<html xmlns=\"http://www.w3.org/1999/xhtml\" lang=\"en\">\n<head>\n"
      "<meta charset=\"utf-8\"/>\n<title>One Big Blob feed: ratings</title>\n<style>";
  s += STYLE;
  s += "</style>\n</head>\n<body>\n<h1>One Big Blob feed: ratings</h1>\n";
  s += "<p class=\"summary\" data-puzzles=\"" + std::to_string(feed.puzzles.size()) +
       "\" data-ratings=\"" + std::to_string(ratings) + "\" data-judged=\"" +
       std::to_string(judged.size()) + "\" data-unlisted=\"" + std::to_string(feed.unlisted) +
       "\">" + std::to_string(feed.puzzles.size()) + " puzzles in the manifest, " +
       std::to_string(ratings) + " ratings (each device's latest), " +
       std::to_string(judged.size()) + " puzzles rated " + std::to_string(MIN_RATINGS) +
       " times or more; " + std::to_string(feed.unlisted) +
       " ratings of ids not in the manifest left out. Predictions: " + xml_escape(model_name) +
       ".</p>\n";
  s += day_section(feed, bands);
  s += histogram_section(feed, bands);
  s += prediction_section(judged);
  s += furthest_section(judged);
  return s + "</body>\n</html>\n";
}

}  // namespace

int report_command(const ReportOptions& options, Output& io) {
  puzzle::DifficultyModel model;
  if (!levels::load_difficulty_model(options.calibration, "obb-feed report", io, model))
    return EXIT_USAGE;
  // May contain a path with characters such as &, which is why report_html escapes it.
  const std::string model_name = options.calibration.empty()
                                     ? "the built-in star model"
                                     : "the calibration " + options.calibration.string();
  std::string error;
  const std::unique_ptr<RatingStore> store = open_rating_source(options.ratings, error);
  if (!store) {
    io.err << "obb-feed report: " << error << '\n';
    return EXIT_USAGE;
  }
  const std::optional<FeedRatings> feed = load_feed_ratings(options.dir, *store, model, error);
  if (!feed) {
    io.err << "obb-feed report: " << error << '\n';
    return EXIT_USAGE;
  }
  std::error_code ec;
  // ec keeps a failure here from throwing; the result of the write below decides how the command
  // ends.
  fs::create_directories(options.out_dir, ec);
  const fs::path out = options.out_dir / "index.html";
  if (const std::error_code failed = write_text(out, report_html(*feed, model_name))) {
    io.err << "obb-feed report: cannot write " << out.string() << ": " << failed.message() << '\n';
    return EXIT_FAILED;
  }
  io.out << "wrote " << out.string() << '\n';
  return EXIT_OK;
}

}  // namespace obb::feed
