#include "puzzle/level_file.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <limits>

#include <nlohmann/json.hpp>

#include "json_numbers.h"

namespace obb::puzzle {
namespace {

using nlohmann::json;

void set_error(std::string* error, std::string text) {
  if (error != nullptr)
    *error = std::move(text);
}

std::optional<Rgb> read_rgb(const json& v) {
  if (!v.is_array() || v.size() < 3)
    return std::nullopt;
  auto r = json_int(v[0]);
  auto g = json_int(v[1]);
  auto b = json_int(v[2]);
  if (!r || !g || !b)
    return std::nullopt;
  return Rgb{*r, *g, *b};
}

LevelPiece read_piece(const json& object, int n, bool flip) {
  LevelPiece piece;
  if (auto it = object.find("tiles"); it != object.end() && it->is_array()) {
    for (const json& tile : *it) {
      if (!tile.is_array() || tile.size() < 2)
        continue;
      auto x = json_int(tile[0]);
      auto y = json_int(tile[1]);
      if (!x || !y)
        continue;
      // In 64 bits: a hostile row near the ends of the int range must not overflow the flip. The
      // result still lies off the board, where the board check refuses it.
      const std::int64_t row = flip ? std::int64_t{n} - 1 - *y : *y;
      piece.tiles.push_back(
          Cell{*x, static_cast<int>(std::clamp<std::int64_t>(row, std::numeric_limits<int>::min(),
                                                             std::numeric_limits<int>::max()))});
    }
  }
  if (auto it = object.find("piece_type"); it != object.end()) {
    piece.piece_type = it->is_string() ? it->get<std::string>() : std::string();
  }
  if (auto it = object.find("poly_id"); it != object.end())
    piece.poly_id = json_int(*it);
  if (auto it = object.find("color"); it != object.end())
    piece.color = read_rgb(*it);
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

}  // namespace

std::optional<LevelFile> parse_level_file(std::string_view text, std::string* error, bool flip) {
  const json root = json::parse(text.begin(), text.end(), nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    set_error(error, "not a JSON object");
    return std::nullopt;
  }
  if (root.empty()) {
    set_error(error, "empty level object");
    return std::nullopt;
  }
  LevelFile level;
  if (auto it = root.find("grid_size"); it != root.end()) {
    auto size = json_int(*it);
    if (!size || *size < kMinGridSize || *size > kMaxGridSize) {
      set_error(error, "grid_size must be a whole number from 1 to 64");
      return std::nullopt;
    }
    level.grid_size = *size;
  }
  if (auto it = root.find("difficulty"); it != root.end() && it->is_number()) {
    level.difficulty = it->get<double>();
  }
  if (auto it = root.find("level_color"); it != root.end())
    level.level_color = read_rgb(*it);
  if (auto it = root.find("polyominos"); it != root.end() && it->is_array()) {
    for (const json& entry : *it) {
      if (entry.is_object())
        level.pieces.push_back(read_piece(entry, level.grid_size, flip));
    }
  }
  return level;
}

Board hint_board(const LevelFile& level) {
  Board board;
  board.size = level.grid_size;
  for (const LevelPiece& p : level.pieces) {
    if (p.piece_type == "BARRIER") {
      board.barriers.insert(board.barriers.end(), p.tiles.begin(), p.tiles.end());
    } else if (p.piece_type == "MOVABLE" && p.poly_id && !p.tiles.empty()) {
      if (Piece* existing = board.find(*p.poly_id)) {
        existing->cells = p.tiles;
      } else {
        board.pieces.push_back({*p.poly_id, p.tiles});
      }
    }
  }
  return board;
}

std::optional<Board> read_level_board(std::string_view text, std::string* error) {
  auto level = parse_level_file(text, error);
  if (!level)
    return std::nullopt;
  return hint_board(*level);
}

std::string write_level_file(const LevelFile& level, bool flip) {
  const int n = level.grid_size;
  std::string out = "{\n  \"grid_size\": " + std::to_string(n) + ",\n";
  if (level.difficulty) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", *level.difficulty);
    out += std::string("  \"difficulty\": ") + buf + ",\n";
  }
  if (level.level_color)
    out += "  \"level_color\": " + rgb_text(*level.level_color) + ",\n";
  out += "  \"polyominos\": [";
  for (std::size_t i = 0; i < level.pieces.size(); ++i) {
    const LevelPiece& p = level.pieces[i];
    out += i == 0 ? "\n    {" : ",\n    {";
    if (p.poly_id)
      out += "\"poly_id\": " + std::to_string(*p.poly_id) + ", ";
    out += "\"piece_type\": " +
           json(p.piece_type).dump(-1, ' ', false, json::error_handler_t::replace);
    if (p.color)
      out += ", \"color\": " + rgb_text(*p.color);
    out += ", \"tiles\": [";
    for (std::size_t t = 0; t < p.tiles.size(); ++t) {
      const Cell c = p.tiles[t];
      out += (t == 0 ? "[" : ", [") + std::to_string(c.x) + ", " +
             std::to_string(flip ? n - 1 - c.y : c.y) + "]";
    }
    out += "]}";
  }
  out += level.pieces.empty() ? "]\n}\n" : "\n  ]\n}\n";
  return out;
}

}  // namespace obb::puzzle
