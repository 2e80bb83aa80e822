/*
 * Converts between level JSON, the LevelFile form and the Board that the hint code works on.
 * Parsing is lenient: it fails only when the text as a whole is unusable, and leaves a field of
 * the wrong type unset. The size check is a separate step that must come before a board is built
 * from untested input, as read_level_board does. Writing emits the fields that are set, in a fixed
 * order, and can flip rows the same way as the parser.
 */
#include "puzzle/level_file.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <unordered_map>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "json_numbers.h"
#include "json_object_text.h"
#include "obb/json_nesting.h"

namespace obb::puzzle {
namespace {

using nlohmann::json;

void set_error(std::string* error, std::string text) {
  if (error != nullptr)
    *error = std::move(text);
}

// Limits a coordinate to MAX_CELL_COORD either way, which cell_key relies on.
int held(std::int64_t v) {
  return static_cast<int>(std::clamp<std::int64_t>(v, -MAX_CELL_COORD, MAX_CELL_COORD));
}

// At least three numbers; only the first three are read.
std::optional<Rgb> read_rgb(const json* v) {
  if (v == nullptr || !v->is_array() || v->size() < 3)
    return std::nullopt;
  auto r = json_int((*v)[0]);
  auto g = json_int((*v)[1]);
  auto b = json_int((*v)[2]);
  // One component that is not a number drops the whole colour.
  if (!r || !g || !b)
    return std::nullopt;
  return Rgb{*r, *g, *b};
}

// The cells seen so far in one piece's tiles. Held coordinates fit in 22 bits each; the key is
// mixed (splitmix64's finaliser) so that no pattern of cells in a file crowds the buckets.
struct CellKeyHash {
  std::size_t operator()(std::uint64_t k) const {
    k = (k ^ (k >> 30)) * 0xbf58476d1ce4e5b9u;
    k = (k ^ (k >> 27)) * 0x94d049bb133111ebu;
    return static_cast<std::size_t>(k ^ (k >> 31));
  }
};
// The offset makes both coordinates non-negative, so each stays in its own half of the key and
// different cells get different keys. This holds only for coordinates that went through held().
std::uint64_t cell_key(Cell c) {
  const auto x = static_cast<std::uint64_t>(std::int64_t{c.x} + MAX_CELL_COORD);
  const auto y = static_cast<std::uint64_t>(std::int64_t{c.y} + MAX_CELL_COORD);
  return x << 32 | y;
}

// Skips unusable tiles and keeps the rest in file order. With flip, row y becomes n - 1 - y, so on
// a board of size 10 row 0 becomes row 9; the limit on coordinates is applied after the flip.
LevelPiece read_piece(const json& object, int n, bool flip) {
  LevelPiece piece;
  if (const json* tiles = json_find(object, "tiles"); tiles != nullptr && tiles->is_array()) {
    std::unordered_set<std::uint64_t, CellKeyHash> seen;
    seen.reserve(tiles->size());
    for (const json& tile : *tiles) {
      if (!tile.is_array() || tile.size() < 2)
        continue;
      auto x = json_int(tile[0]);
      auto y = json_int(tile[1]);
      if (!x || !y)
        continue;
      // In 64 bits: the flip of a row at the ends of the int range must not overflow.
      const Cell cell{held(*x), held(flip ? std::int64_t{n} - 1 - *y : *y)};
      // Repeats are judged after limiting, so two far-off tiles held to the same cell count as
      // one.
      if (seen.insert(cell_key(cell)).second)
        piece.tiles.push_back(cell);
    }
  }
  if (const json* type = json_find(object, "piece_type")) {
    if (std::optional<std::string> text = json_text(*type))
      piece.piece_type = PieceType::from_text(*text);
  }
  if (const json* id = json_find(object, "poly_id"))
    piece.poly_id = json_int(*id);
  piece.color = read_rgb(json_find(object, "color"));
  return piece;
}

std::string rgb_text(const Rgb& c) {
  std::string text = "[";
  text += std::to_string(c.r);
  text += ", ";
  text += std::to_string(c.g);
  text += ", ";
  text += std::to_string(c.b);
  return text + "]";
}

// Quotes and escapes the text. Invalid UTF-8 gets the replacement character, where the default
// handler would throw.
std::string json_string(const std::string& text) {
  return json(text).dump(-1, ' ', false, json::error_handler_t::replace);
}

}  // namespace

// Returns nothing for text that nests too deeply, is not a JSON object or is an empty object, and
// puts the reason in error unless that is null.
std::optional<LevelFile> parse_level_file(std::string_view text, std::string* error, bool flip) {
  if (!json_nesting_within(text)) {
    set_error(error, "nested more than " + std::to_string(MAX_JSON_NESTING) + " levels deep");
    return std::nullopt;
  }
  const json root = json::parse(text.begin(), text.end(), nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    set_error(error, "not a JSON object");
    return std::nullopt;
  }
  if (root.empty()) {
    set_error(error, EMPTY_LEVEL_OBJECT);
    return std::nullopt;
  }
  LevelFile level;
  if (const json* size = json_find(root, "grid_size"))
    level.grid_size = json_int(*size);
  if (const json* pieces = json_find(root, "polyominos"); pieces != nullptr && pieces->is_array()) {
    // The flip depends on the size, so grid_size is read before the pieces, wherever it stands in
    // the file. Without one, the default size is used.
    const int n = level.grid_size.value_or(DEFAULT_GRID_SIZE);
    // Set even if no entry follows, so that an empty list stays distinct from a missing one and is
    // written back as such.
    level.polyominos.emplace();
    for (const json& entry : *pieces) {
      // Entries that are not objects are dropped, so the piece numbers in level_size_problem count
      // only the pieces kept.
      if (entry.is_object())
        level.polyominos->push_back(read_piece(entry, n, flip));
    }
  }
  level.level_color = read_rgb(json_find(root, "level_color"));
  if (const json* difficulty = json_find(root, "difficulty"))
    level.difficulty = json_double(*difficulty);
  if (const json* meta = json_find(root, "meta"); meta != nullptr && meta->is_object()) {
    // A revision may be stamped as a string or a number; a number reads as its text.
    if (const json* rev = json_find(*meta, "rev"))
      level.rev = rev->is_number() ? std::optional<std::string>(rev->dump()) : json_text(*rev);
  }
  return level;
}

// Returns the first problem found, or an empty string. It compares counts only: tiles outside the
// board or shared by two pieces are not reported here.
std::string level_size_problem(const LevelFile& level, int default_size) {
  const int n = level.grid_size.value_or(default_size);
  if (n < MIN_GRID_SIZE || n > MAX_GRID_SIZE) {
    return "grid_size " + std::to_string(n) + " is outside " + std::to_string(MIN_GRID_SIZE) +
           ".." + std::to_string(MAX_GRID_SIZE);
  }
  if (!level.polyominos)
    return "";
  // The range check above keeps this product small. For n = 8 the limit is 64, so a 65th piece, or
  // a 65th tile in one piece, is a problem.
  const std::size_t cells = static_cast<std::size_t>(n) * static_cast<std::size_t>(n);
  const std::string board = "the " + std::to_string(n) + " x " + std::to_string(n) + " board";
  if (level.polyominos->size() > cells) {
    return std::to_string(level.polyominos->size()) + " pieces, more than " + board + " has cells";
  }
  for (std::size_t i = 0; i < level.polyominos->size(); ++i) {
    const std::size_t tiles = (*level.polyominos)[i].tiles.size();
    if (tiles > cells) {
      return "piece " + std::to_string(i + 1) + " has " + std::to_string(tiles) +
             " tiles, more than " + board + " has cells";
    }
  }
  return "";
}

// A piece without a type counts as movable. Movable pieces lacking an id or tiles are left out, as
// are types that are neither barrier nor movable.
Board hint_board(const LevelFile& level) {
  Board board;
  board.size = level.grid_size.value_or(DEFAULT_GRID_SIZE);
  if (!level.polyominos)
    return board;
  // A later piece of an id already on the board replaces its cells; the places of the ids are
  // kept aside so that a board of thousands of pieces is not searched once per piece.
  std::unordered_map<int, std::size_t> place_of;
  for (const LevelPiece& p : *level.polyominos) {
    const PieceType type = p.piece_type.value_or(PieceType::movable());
    // Barriers need no id, since only their cells reach the board.
    if (type.is_barrier()) {
      board.barriers.insert(board.barriers.end(), p.tiles.begin(), p.tiles.end());
    } else if (type.is_movable() && p.poly_id && !p.tiles.empty()) {
      // The map is offered the index a new piece would get and keeps the old one if the id is
      // known. Ids 4, 7, 4 give two pieces, the first holding the tiles of the third entry.
      const auto [it, added] = place_of.try_emplace(*p.poly_id, board.pieces.size());
      if (added)
        board.pieces.push_back({*p.poly_id, p.tiles});
      else
        board.pieces[it->second].cells = p.tiles;
    }
  }
  return board;
}

std::optional<Board> read_level_board(std::string_view text, std::string* error) {
  auto level = parse_level_file(text, error);
  if (!level)
    return std::nullopt;
  // The size is tested before the conversion, because hint_board takes any grid_size as it is.
  if (std::string why = level_size_problem(*level); !why.empty()) {
    set_error(error, why);
    return std::nullopt;
  }
  return hint_board(*level);
}

// Unset fields are left out rather than written as null. Flipping twice with the same size
// restores a row, since n - 1 - (n - 1 - y) is y, so a file read with flip should be written with
// flip.
std::string write_level_file(const LevelFile& level, bool flip) {
  const int n = level.grid_size.value_or(DEFAULT_GRID_SIZE);
  std::string out;
  JsonObjectText object(out);
  auto key = [&](const char* name) { object.key(name); };
  if (level.grid_size) {
    key("grid_size");
    out += std::to_string(*level.grid_size);
  }
  if (level.difficulty) {
    char buf[32];
    // Only one decimal is kept: 2.46 is written as 2.5.
    std::snprintf(buf, sizeof buf, "%.1f", *level.difficulty);
    key("difficulty");
    out += buf;
  }
  if (level.level_color) {
    key("level_color");
    out += rgb_text(*level.level_color);
  }
  if (level.rev) {
    key("meta");
    // A revision is written as a string even if it was read as a number: 7 comes back as "7".
    out += "{\"rev\": " + json_string(*level.rev) + "}";
  }
  if (level.polyominos) {
    key("polyominos");
    out += "[";
    const std::vector<LevelPiece>& pieces = *level.polyominos;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      const LevelPiece& p = pieces[i];
      out += i == 0 ? "\n    {" : ",\n    {";
      if (p.poly_id)
        out += "\"poly_id\": " + std::to_string(*p.poly_id) + ", ";
      if (p.piece_type)
        out += "\"piece_type\": " + json_string(p.piece_type->text()) + ", ";
      if (p.color)
        out += "\"color\": " + rgb_text(*p.color) + ", ";
      // The tiles come last and are written even when empty, so each optional field before them
      // can end in a comma.
      out += "\"tiles\": [";
      for (std::size_t t = 0; t < p.tiles.size(); ++t) {
        const Cell c = p.tiles[t];
        // In 64 bits, as the parser flips: a grid_size near the ends of int must not overflow.
        const std::int64_t row = flip ? std::int64_t{n} - 1 - c.y : c.y;
        out += (t == 0 ? "[" : ", [") + std::to_string(c.x) + ", " + std::to_string(row) + "]";
      }
      out += "]}";
    }
    // An empty list closes on the same line, as "[]".
    out += pieces.empty() ? "]" : "\n  ]";
  }
  out += "\n}\n";
  return out;
}

}  // namespace obb::puzzle
