// Level files: the one parser of their text into typed values, the board the hints and the tools
// play on, and the writer. The parser keeps each key's absence (a value of the wrong type counts as
// absent), so that every reader supplies its own defaults. Cells in a LevelFile are board cells (y
// downward): the text counts y upward and is flipped with the file's grid_size, or 8, unless `flip`
// is off (the title level stores board cells as they stand).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "puzzle/board.h"
#include "puzzle/piece_type.h"

namespace obb::puzzle {

// Cell coordinates are held within this distance of the board: far off any board, and far enough
// from the ends of int that no step of a slide overflows.
inline constexpr int MAX_CELL_COORD = 1 << 20;

struct Rgb {
  int r = 255;
  int g = 255;
  int b = 255;
  bool operator==(const Rgb&) const = default;
};

struct LevelPiece {
  // The usable [x, y] entries in file order, each cell once (at its first entry); none when absent.
  std::vector<Cell> tiles;
  std::optional<PieceType> piece_type;
  std::optional<int> poly_id;
  std::optional<Rgb> color;
  bool operator==(const LevelPiece&) const = default;
};

struct LevelFile {
  std::optional<int> grid_size;
  std::optional<std::vector<LevelPiece>> polyominos;
  std::optional<Rgb> level_color;
  std::optional<double> difficulty;
  // "meta": {"rev": ...}, the content revision the feed publisher stamps; a number reads as its
  // text.
  std::optional<std::string> rev;
  bool operator==(const LevelFile&) const = default;
};

// The reason parse_level_file gives for "{}": JSON, but no level to any reader.
inline constexpr const char* EMPTY_LEVEL_OBJECT = "empty level object";

// Parses a level. Fails (with a reason in `error`) on text that is not a JSON object, on "{}" and
// on text nested too deeply. Numbers are truncated; tile entries with fewer than two numbers,
// repeats of a cell within one piece and entries of "polyominos" that are not objects are
// skipped. Takes time linear in the text.
std::optional<LevelFile> parse_level_file(std::string_view text, std::string* error = nullptr,
                                          bool flip = true);

// The reason a level cannot be played on a board, "" when it can: a grid_size outside 1..64, more
// pieces than the board has cells, or a piece with more tiles than that. `default_size` is the
// board size of a file without grid_size.
std::string level_size_problem(const LevelFile& level, int default_size = DEFAULT_GRID_SIZE);

// The level as the hints see it: the board size (8 when the file gives none), the movable pieces
// that have a poly_id and cells, in file order (a repeated id replaces the earlier entry's cells in
// its place), and all barrier cells as one list.
Board hint_board(const LevelFile& level);

// parse_level_file + hint_board; fails as well on a level level_size_problem refuses.
std::optional<Board> read_level_board(std::string_view text, std::string* error = nullptr);

// The level as JSON text, one piece per line, with the keys it has; the same level always gives
// the same bytes.
std::string write_level_file(const LevelFile& level, bool flip = true);

}  // namespace obb::puzzle
