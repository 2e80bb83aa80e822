/*
 * Draws the report's charts and board pictures as SVG text, each function returning one complete
 * svg element. The charts map values to pixels through small lambdas or a scaled height, with y
 * growing downwards as SVG has it, and also write the plain numbers into data attributes. Later
 * elements paint over earlier ones, so axes and grids are written before the data. Names and
 * labels are escaped on their way into the markup; class names and colours are inserted as they
 * are.
 */
#include "report_charts.h"

#include <algorithm>
#include <cmath>

#include "xml_text.h"

namespace obb::feed {
namespace {

constexpr const char* SVG_OPEN = "<svg xmlns=\"http://www.w3.org/2000/svg\" ";

std::string svg_open(const char* css_class, int width, int height, const std::string& label) {
  return std::string(SVG_OPEN) + "class=\"" + css_class + "\" width=\"" + std::to_string(width) +
         "\" height=\"" + std::to_string(height) + "\" viewBox=\"0 0 " + std::to_string(width) +
         " " + std::to_string(height) + "\" role=\"img\" aria-label=\"" + xml_escape(label) +
         "\">\n";
}

// Escapes the text itself, so callers pass it raw; text escaped beforehand would show its
// entities.
std::string text_at(double x, double y, const std::string& text, const char* anchor = "middle") {
  return "<text x=\"" + decimal(x, 1) + "\" y=\"" + decimal(y, 1) + "\" text-anchor=\"" + anchor +
         "\">" + xml_escape(text) + "</text>\n";
}

std::string line(double x1, double y1, double x2, double y2, const char* css_class) {
  return "<line class=\"" + std::string(css_class) + "\" x1=\"" + decimal(x1, 1) + "\" y1=\"" +
         decimal(y1, 1) + "\" x2=\"" + decimal(x2, 1) + "\" y2=\"" + decimal(y2, 1) + "\"/>\n";
}

// A round top for an axis: the count itself when small, else 1, 2 or 5 times a power of ten.
long long axis_top(long long max) {
  // A count of 0 still gives a top of 1, which keeps the division by the top in the chart defined.
  if (max <= 5)
    return std::max<long long>(max, 1);
  long long step = 1;
  while (step * 10 < max)
    step *= 10;
  // The loop above stops with step * 10 >= max, so the factor 10 matches at the latest. For 37 the
  // step is 10 and the tries are 10, 20 and 50, giving 50; for 100 the step is also 10 and the top
  // is 100 itself.
  for (long long m : {1, 2, 5, 10}) {
    if (m * step >= max)
      return m * step;
  }
  return 10 * step;
}

// The colour a band is drawn in.
std::string band_colour(const std::string& band) {
  if (band == "easy")
    return "#3a9d5d";
  if (band == "medium")
    return "#d08c2c";
  if (band == "hard")
    return "#c2413b";
  return "#6a6a8a";
}

}  // namespace

std::string ratings_per_day_chart(const std::vector<std::string>& days,
                                  const std::vector<BandSeries>& bands) {
  constexpr double W = 760, H = 260, LEFT = 48, RIGHT = 110, TOP = 14, BOTTOM = 36;
  long long max = 0;
  for (const BandSeries& b : bands) {
    for (long long n : b.per_day)  // -1 (no puzzle) never wins
      max = std::max(max, n);
  }
  const long long top = axis_top(max);
  const double plot_w = W - LEFT - RIGHT;
  const double plot_h = H - TOP - BOTTOM;
  // A single day sits in the middle of the plot, at 48 + 602 / 2 = 349; the formula for more days
  // would divide by zero.
  auto x_of = [&](std::size_t d) {
    return days.size() < 2 ? LEFT + plot_w / 2 : LEFT + plot_w * d / (days.size() - 1);
  };
  // Zero lands on the bottom axis at y = 224 and the top value at y = 14.
  auto y_of = [&](double v) { return TOP + plot_h * (1.0 - v / top); };
  std::string s =
      svg_open("chart days", static_cast<int>(W), static_cast<int>(H), "Ratings per day and band");
  s += line(LEFT, TOP, LEFT, TOP + plot_h, "axis");
  s += line(LEFT, TOP + plot_h, LEFT + plot_w, TOP + plot_h, "axis");
  // The middle value is halved as an integer and drawn where that integer belongs: a top of 5
  // gives lines at 0, 2 and 5.
  for (long long v : {0LL, top / 2, top}) {
    s += line(LEFT - 4, y_of(v), LEFT + plot_w, y_of(v), "grid");
    s += text_at(LEFT - 7, y_of(v) + 4, std::to_string(v), "end");
  }
  if (!days.empty()) {
    // The first and last labels are anchored inwards so that they stay within the plot's width;
    // the middle one appears from three days on.
    s += text_at(x_of(0), H - 12, days.front(), days.size() < 2 ? "middle" : "start");
    if (days.size() > 2)
      s += text_at(x_of((days.size() - 1) / 2), H - 12, days[(days.size() - 1) / 2]);
    if (days.size() > 1)
      s += text_at(x_of(days.size() - 1), H - 12, days.back(), "end");
  }
  for (std::size_t i = 0; i < bands.size(); ++i) {
    const BandSeries& b = bands[i];
    long long total = 0;
    std::string path;
    std::string counts;
    // False at the start and after a day without a puzzle, so the next point begins a new stretch
    // with M rather than joining across the gap. Counts 3, -1, 2, 4 give the commands M, M, L, the
    // text "3 - 2 4" and a total of 9. A day with a puzzle but no ratings is a point at 0, not a
    // gap.
    bool drawing = false;
    for (std::size_t d = 0; d < b.per_day.size(); ++d) {
      const long long n = b.per_day[d];
      // Appended piece by piece: a concatenated temporary trips g++ 12's false -Wrestrict at -O3.
      if (d > 0)
        counts += ' ';
      counts += n < 0 ? std::string("-") : std::to_string(n);
      if (n < 0) {
        drawing = false;
        continue;
      }
      total += n;
      if (!path.empty())
        path += ' ';
      path += drawing ? 'L' : 'M';
      path += decimal(x_of(d), 1);
      path += ',';
      path += decimal(y_of(static_cast<double>(n)), 1);
      drawing = true;
    }
    const std::string colour = band_colour(b.band);
    const std::string band = xml_escape(b.band);
    // A band without any point still gets its element and data; "M0,0" is a valid path that draws
    // nothing.
    s += "<path class=\"series\" fill=\"none\" stroke=\"" + colour + "\" data-band=\"" + band +
         "\" data-total=\"" + std::to_string(total) + "\" data-counts=\"" + counts + "\" d=\"" +
         (path.empty() ? "M0,0" : path) + "\"><title>" + band + ": " + std::to_string(total) +
         " ratings</title></path>\n";
    // Legend rows are 18 apart, with baselines at 30, 48, 66 and so on.
    const double ly = TOP + 16 + 18 * static_cast<double>(i);
    s += "<rect x=\"" + decimal(W - RIGHT + 14, 1) + "\" y=\"" + decimal(ly - 9, 1) +
         "\" width=\"12\" height=\"10\" fill=\"" + colour + "\"/>\n";
    s += text_at(W - RIGHT + 32, ly, b.band + " (" + std::to_string(total) + ")", "start");
  }
  return s + "</svg>\n";
}

std::string band_histogram(const std::string& band, const std::array<long long, 5>& devices) {
  constexpr double W = 240, H = 194, LEFT = 14, TOP = 40, BOTTOM = 34, BAR = 36, GAP = 8;
  long long max = 0;
  long long total = 0;
  for (long long n : devices) {
    max = std::max(max, n);
    total += n;
  }
  const double plot_h = H - TOP - BOTTOM;
  std::string s = svg_open("chart histogram", static_cast<int>(W), static_cast<int>(H),
                           "Ratings of the " + band + " puzzles");
  s += text_at(W / 2, 16, band + ": " + std::to_string(total) + " ratings");
  s += line(LEFT, TOP + plot_h, W - LEFT, TOP + plot_h, "axis");
  const std::string colour = band_colour(band);
  for (std::size_t r = 0; r < devices.size(); ++r) {
    // The largest count fills the plot's 120 pixels and the others scale to it: 3 against a
    // largest of 6 is 60 high. With no ratings at all the bars are flat instead of dividing by
    // zero.
    const double h = max == 0 ? 0.0 : plot_h * static_cast<double>(devices[r]) / max;
    // Bars start 44 apart, at 20, 64, 108, 152 and 196.
    const double x = LEFT + 6 + (BAR + GAP) * static_cast<double>(r);
    const std::string rating = std::to_string(r + 1);
    const std::string count = std::to_string(devices[r]);
    s += "<rect class=\"bar\" fill=\"" + colour + "\" data-band=\"" + xml_escape(band) +
         "\" data-rating=\"" + rating + "\" data-count=\"" + count + "\" x=\"" + decimal(x, 1) +
         "\" y=\"" + decimal(TOP + plot_h - h, 1) + "\" width=\"" + decimal(BAR, 1) +
         "\" height=\"" + decimal(h, 1) + "\"><title>" + count + " rated " + rating +
         "</title></rect>\n";
    s += text_at(x + BAR / 2, TOP + plot_h - h - 4, count);
    s += text_at(x + BAR / 2, H - 16, rating + "\u2605");
  }
  return s + "</svg>\n";
}

std::string prediction_chart(const std::vector<PredictionDot>& dots) {
  constexpr double SIZE = 380, LEFT = 46, TOP = 12, BOTTOM = 40, SCALE = 5.0;
  // One length, 322, serves both axes, so the plot is square and equal values meet on the
  // diagonal. TOP doubles as the right margin.
  const double plot = SIZE - LEFT - TOP;
  // Values outside 0 to 5 are drawn on the edge of the square; the dots' data attributes and
  // titles keep the real ones.
  auto x_of = [&](double v) { return LEFT + plot * std::clamp(v, 0.0, SCALE) / SCALE; };
  auto y_of = [&](double v) { return TOP + plot * (1.0 - std::clamp(v, 0.0, SCALE) / SCALE); };
  std::string s =
      svg_open("chart prediction", static_cast<int>(SIZE), static_cast<int>(SIZE + BOTTOM - TOP),
               "Predicted stars against ratings");
  for (int v = 0; v <= 5; ++v) {
    s += line(x_of(v), TOP, x_of(v), TOP + plot, "grid");
    s += line(LEFT, y_of(v), LEFT + plot, y_of(v), "grid");
    s += text_at(x_of(v), TOP + plot + 16, std::to_string(v));
    s += text_at(LEFT - 8, y_of(v) + 4, std::to_string(v), "end");
  }
  s += text_at(LEFT + plot / 2, TOP + plot + 34, "predicted stars");
  s += "<text x=\"14\" y=\"" + decimal(TOP + plot / 2, 1) + "\" text-anchor=\"middle\" " +
       "transform=\"rotate(-90 14 " + decimal(TOP + plot / 2, 1) +
       ")\">mean rating, in stars</text>\n";
  // Where prediction and rating agree; a dot above it was rated higher than predicted.
  s += line(x_of(0), y_of(0), x_of(SCALE), y_of(SCALE), "diagonal");
  // A least-squares line weighted by each dot's weight: weighted means first, then the spread
  // around them. Dots (1, 2) and (3, 3) of weight 1 have means 2 and 2.5, sxx 2 and sxy 1, so the
  // slope is 0.5 and the intercept 1.5.
  double total = 0, mx = 0, my = 0;
  for (const PredictionDot& d : dots) {
    total += d.weight;
    mx += d.weight * d.predicted;
    my += d.weight * d.rated;
  }
  double sxx = 0, sxy = 0;
  if (total > 0) {
    mx /= total;
    my /= total;
    for (const PredictionDot& d : dots) {
      sxx += d.weight * (d.predicted - mx) * (d.predicted - mx);
      sxy += d.weight * (d.predicted - mx) * (d.rated - my);
    }
  }
  // Without dots, or when all share one predicted value, there is no spread to fit and no line is
  // drawn.
  if (sxx > 1e-12) {
    const double slope = sxy / sxx;
    const double intercept = my - slope * mx;
    // Drawn where it lies within the chart's square.
    double x0 = 0, x1 = SCALE;
    if (std::abs(slope) > 1e-12) {
      // xa and xb are where the line meets ratings 0 and 5; which comes first depends on the sign
      // of the slope, hence the min and max. Slope 2 with intercept -1 gives 0.5 and 3, so the
      // line runs between those. A nearly flat line skips this division and spans the full width.
      const double xa = (0 - intercept) / slope;
      const double xb = (SCALE - intercept) / slope;
      x0 = std::max(x0, std::min(xa, xb));
      x1 = std::min(x1, std::max(xa, xb));
    }
    if (x0 < x1) {
      s += "<line class=\"fit\" data-slope=\"" + decimal(slope, 3) + "\" data-intercept=\"" +
           decimal(intercept, 3) + "\" x1=\"" + decimal(x_of(x0), 1) + "\" y1=\"" +
           decimal(y_of(intercept + slope * x0), 1) + "\" x2=\"" + decimal(x_of(x1), 1) +
           "\" y2=\"" + decimal(y_of(intercept + slope * x1), 1) +
           "\"><title>fit: rated = " + decimal(intercept, 2) + " + " + decimal(slope, 2) +
           " \u00d7 predicted</title></line>\n";
    }
  }
  for (const PredictionDot& d : dots) {
    const std::string id = xml_escape(d.id);
    s += "<circle class=\"dot\" data-id=\"" + id + "\" data-predicted=\"" +
         decimal(d.predicted, 2) + "\" data-rated=\"" + decimal(d.rated, 2) + "\" cx=\"" +
         decimal(x_of(d.predicted), 1) + "\" cy=\"" + decimal(y_of(d.rated), 1) +
         "\" r=\"3\"><title>" + id + ": predicted " + decimal(d.predicted, 2) + ", rated " +
         decimal(d.rated, 2) + "</title></circle>\n";
  }
  return s + "</svg>\n";
}

// Draws the board at 12 pixels a cell, so a board of size 7 is 84 wide, with barriers first and
// pieces over them.
std::string board_drawing(const puzzle::Board& board, const std::map<int, puzzle::Rgb>& colours) {
  constexpr int CELL = 12;
  const int side = board.size * CELL;
  std::string s = std::string(SVG_OPEN) + "class=\"board\" width=\"" + std::to_string(side) +
                  "\" height=\"" + std::to_string(side) + "\" viewBox=\"0 0 " +
                  std::to_string(side) + " " + std::to_string(side) + "\">\n";
  s += "<rect class=\"floor\" width=\"" + std::to_string(side) + "\" height=\"" +
       std::to_string(side) + "\"/>\n";
  auto cell = [&](Cell c, const std::string& fill, const char* css_class) {
    return "<rect class=\"" + std::string(css_class) + "\" x=\"" + std::to_string(c.x * CELL) +
           "\" y=\"" + std::to_string(c.y * CELL) + "\" width=\"" + std::to_string(CELL) +
           "\" height=\"" + std::to_string(CELL) + "\" fill=\"" + fill + "\"/>\n";
  };
  for (Cell c : board.barriers)
    s += cell(c, "#3b3b46", "barrier");
  for (const puzzle::Piece& p : board.pieces) {
    const auto it = colours.find(p.id);
    // A piece whose id has no colour in the map gets a default blue.
    const puzzle::Rgb rgb = it != colours.end() ? it->second : puzzle::Rgb{120, 160, 220};
    // Channels are clamped so that the text is always a colour within the 0 to 255 range.
    const std::string fill = "rgb(" + std::to_string(std::clamp(rgb.r, 0, 255)) + "," +
                             std::to_string(std::clamp(rgb.g, 0, 255)) + "," +
                             std::to_string(std::clamp(rgb.b, 0, 255)) + ")";
    for (Cell c : p.cells)
      s += cell(c, fill, "piece");
  }
  return s + "</svg>\n";
}

}  // namespace obb::feed
