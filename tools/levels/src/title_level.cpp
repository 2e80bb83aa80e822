#include "title_level.h"

#include <array>
#include <string_view>

#include "palette.h"

namespace obb::levels {
namespace {

constexpr int BOARD = 30;

// Letters five rows high; '#' is a cell. Every letter is one edge-connected piece.
struct Glyph {
  char letter;
  std::array<std::string_view, 5> rows;
};
constexpr std::array<Glyph, 11> GLYPHS{{
    {'B', {"###.", "#..#", "####", "#..#", "###."}},
    {'E', {"###", "#..", "###", "#..", "###"}},
    {'G', {"####", "#...", "#.##", "#..#", "####"}},
    {'I', {"###", ".#.", ".#.", ".#.", "###"}},
    {'L', {"#..", "#..", "#..", "#..", "###"}},
    {'N', {"#..#", "##.#", "####", "#.##", "#..#"}},
    {'O', {"####", "#..#", "#..#", "#..#", "####"}},
    {'P', {"###", "#.#", "###", "#..", "#.."}},
    {'S', {"###", "#..", "###", "..#", "###"}},
    {'U', {"#.#", "#.#", "#.#", "#.#", "###"}},
    {'Z', {"###", "..#", ".##", "##.", "###"}},
}};

// Where a letter starts: its glyph's top-left corner. The drops and waves move it from there.
struct Placement {
  char letter;
  int column;
  int row;
};
// In id order. Final rows: ONE 5-9, BIG 10-14, BLOB 15-19, PUZZLES 20-24. Each hanging letter is
// raised no higher than any letter above it in the same columns, so every drop has a clear path.
constexpr std::array<Placement, 17> LETTERS{{
    // ONE: final columns 8, 13, 18
    {'O', 8, 0},
    {'N', 13, 0},
    {'E', 18, 1},
    // BIG: final columns 8, 13, 17
    {'B', 8, 6},
    {'I', 13, 7},
    {'G', 17, 6},
    // BLOB: final columns 5, 10, 14, 19
    {'B', 5, 13},
    {'L', 10, 12},
    {'O', 14, 13},
    {'B', 19, 12},
    // PUZZLES: final columns 4, 7, 10, 13, 16, 19, 22; the second Z (id 13) does not move
    {'P', 0, 20},
    {'U', 4, 20},
    {'Z', 8, 20},
    {'Z', 13, 20},
    {'L', 18, 20},
    {'E', 22, 20},
    {'S', 26, 20},
}};

const Glyph& glyph(char letter) {
  for (const Glyph& g : GLYPHS) {
    if (g.letter == letter)
      return g;
  }
  return GLYPHS[0];
}

}  // namespace

puzzle::LevelFile title_level() {
  puzzle::LevelFile level;
  level.grid_size = BOARD;
  level.polyominos.emplace();
  const std::vector<puzzle::Rgb> colours = level_colours(static_cast<int>(LETTERS.size()), 0);
  for (std::size_t id = 0; id < LETTERS.size(); ++id) {
    const Placement& place = LETTERS[id];
    puzzle::LevelPiece piece;
    const Glyph& g = glyph(place.letter);
    for (int y = 0; y < 5; ++y) {
      for (int x = 0; x < static_cast<int>(g.rows[static_cast<std::size_t>(y)].size()); ++x) {
        if (g.rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] == '#')
          piece.tiles.push_back({place.column + x, place.row + y});
      }
    }
    piece.piece_type = puzzle::PieceType::movable();
    piece.poly_id = static_cast<int>(id);
    piece.color = colours[id];
    level.polyominos->push_back(std::move(piece));
  }
  return level;
}

}  // namespace obb::levels
