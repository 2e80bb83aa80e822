// The report's charts, each an inline <svg> element (XML, no script): every text in them is
// escaped, and each mark carries its numbers in data- attributes as well as in a <title>.
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "puzzle/board.h"
#include "puzzle/level_file.h"

namespace obb::feed {

struct BandSeries {
  std::string band;
  std::vector<long long> per_day;  // ratings of the band's puzzle of each day; -1: no puzzle
};
// One line per band over the days (in order, as texts), broken where the band has no puzzle.
std::string ratings_per_day_chart(const std::vector<std::string>& days,
                                  const std::vector<BandSeries>& bands);

// Bars for the devices whose latest rating of the band's puzzles was 1..5.
std::string band_histogram(const std::string& band, const std::array<long long, 5>& devices);

struct PredictionDot {
  std::string id;
  double predicted = 0.0;  // the model's score, held to 0..5
  double rated = 0.0;      // the mean rating on the star scale
  double weight = 0.0;     // how much the puzzle weighs in a fit
};
// A dot per puzzle, the line y = x of a perfect prediction, and the weighted least-squares line
// through the dots.
std::string prediction_chart(const std::vector<PredictionDot>& dots);

// A small drawing of the board: barriers dark, each movable piece in its level colour.
std::string board_drawing(const puzzle::Board& board, const std::map<int, puzzle::Rgb>& colours);

}  // namespace obb::feed
