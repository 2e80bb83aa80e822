#include "progress/level_loader.h"

#include <algorithm>
#include <cstdint>
#include <set>
#include <utility>

#include <fmt/format.h>

#include "engine/console.h"
#include "engine/files.h"

namespace obb {
namespace {
// A colour given as at least three numbers 0..255; nullopt otherwise.
std::optional<Color> read_color(const Json* value) {
  if (!value || !value->is_array() || value->size() < 3)
    return std::nullopt;
  const Json& c = *value;
  if (!c[0].is_number() || !c[1].is_number() || !c[2].is_number())
    return std::nullopt;
  return Color::from_bytes(json::to_int(c[0]), json::to_int(c[1]), json::to_int(c[2]));
}

std::vector<Cell> read_tiles(const Json& piece, int grid_size) {
  std::vector<Cell> tiles;
  for (const Json& tile : json::get_array(piece, "tiles")) {
    if (!tile.is_array() || tile.size() < 2 || !tile[0].is_number() || !tile[1].is_number()) {
      continue;
    }
    // Files count rows upward from the bottom; the board counts them downward. Coordinates far
    // off the board are held at a distance from which no later step of a slide overflows.
    auto held = [](std::int64_t v) {
      return static_cast<int>(
          std::clamp<std::int64_t>(v, -LevelLoader::MAX_CELL_COORD, LevelLoader::MAX_CELL_COORD));
    };
    tiles.emplace_back(held(json::to_int(tile[0])),
                       held(std::int64_t{grid_size} - 1 - json::to_int(tile[1])));
  }
  return tiles;
}
}  // namespace

Json LevelLoader::load_level_from_json(const std::string& path) {
  if (!files::exists(path)) {
    console::print("Level file not found: " + path);
    return Json::object();
  }
  std::optional<std::string> text = files::read(path);
  if (!text) {
    console::print("Failed to open level file: " + path);
    return Json::object();
  }
  std::optional<Json> level = json::parse_object(*text);
  if (!level) {
    console::print("Failed to parse JSON: " + path);
    return Json::object();
  }
  const Json* size = json::find(*level, "grid_size");
  if (size && size->is_number()) {
    int n = json::to_int(*size);
    if (n < MIN_GRID_SIZE || n > MAX_GRID_SIZE) {
      console::print(fmt::format("Level file has an unusable grid_size {} (expected {} to {}): {}",
                                 size->dump(), MIN_GRID_SIZE, MAX_GRID_SIZE, path));
      return Json::object();
    }
  }
  return *level;
}

std::vector<PieceRecord> LevelLoader::convert_level_to_polyominoes(const Json& level) {
  const Json* pieces = json::find(level, "polyominos");
  if (!pieces || !pieces->is_array()) {
    console::print("No polyominos found in level data");
    return {};
  }
  int grid_size = get_grid_size_from_level(level);
  std::optional<Color> level_color = read_color(json::find(level, "level_color"));
  std::vector<PieceRecord> records;
  for (const Json& piece : *pieces) {
    if (!piece.is_object())
      continue;
    PieceRecord record;
    record.tiles = read_tiles(piece, grid_size);
    // A piece without cells could never be reached or merged, and would keep the level from
    // ever being solved.
    if (record.tiles.empty()) {
      console::print("Skipping a piece without tiles in level data");
      continue;
    }
    record.piece_type = json::get_string(piece, "piece_type", "MOVABLE");
    record.poly_id = json::get_int(piece, "poly_id", -1);
    if (std::optional<Color> own = read_color(json::find(piece, "color"))) {
      record.color = *own;
    } else if (level_color) {
      record.color = *level_color;
    }
    if (record.piece_type == "BARRIER")
      record.color = BARRIER_COLOR;
    records.push_back(std::move(record));
  }
  return group_contiguous_barriers(records);
}

std::vector<PieceRecord> LevelLoader::group_contiguous_barriers(
    const std::vector<PieceRecord>& pieces) {
  std::vector<Cell> pool;
  std::vector<PieceRecord> kept;
  for (const PieceRecord& piece : pieces) {
    if (piece.piece_type == "BARRIER") {
      pool.insert(pool.end(), piece.tiles.begin(), piece.tiles.end());
    } else {
      kept.push_back(piece);
    }
  }
  std::vector<PieceRecord> out;
  for (std::vector<Cell>& component : find_connected_components(pool)) {
    PieceRecord barrier;
    barrier.tiles = std::move(component);
    barrier.piece_type = "BARRIER";
    barrier.color = BARRIER_COLOR;
    barrier.poly_id = -1;
    out.push_back(std::move(barrier));
  }
  out.insert(out.end(), kept.begin(), kept.end());
  return out;
}

std::vector<std::vector<Cell>> LevelLoader::find_connected_components(
    const std::vector<Cell>& cells) {
  static constexpr Cell NEIGHBOURS[] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}};
  std::set<Cell> unvisited(cells.begin(), cells.end());
  std::vector<std::vector<Cell>> components;
  for (const Cell& start : cells) {
    if (unvisited.erase(start) == 0)
      continue;
    std::vector<Cell> component{start};
    // Depth-first with an explicit stack of (cell, next neighbour to try), so cells come out in
    // the same order as a recursive visit without deep recursion on big regions.
    std::vector<std::pair<Cell, int>> stack{{start, 0}};
    while (!stack.empty()) {
      auto& [cell, next] = stack.back();
      if (next == 4) {
        stack.pop_back();
        continue;
      }
      Cell neighbour = cell + NEIGHBOURS[next++];
      if (unvisited.erase(neighbour) != 0) {
        component.push_back(neighbour);
        stack.emplace_back(neighbour, 0);
      }
    }
    components.push_back(std::move(component));
  }
  return components;
}

int LevelLoader::get_grid_size_from_level(const Json& level) {
  return json::get_int(level, "grid_size", DEFAULT_GRID_SIZE);
}

double LevelLoader::get_difficulty_from_level(const Json& level) {
  return json::get_double(level, "difficulty", 1.0);
}

}  // namespace obb
