/*
 * Turns a level file into piece records in two steps: loading reads, parses and size-checks the
 * text, and converting fills in defaults and colours. A load that fails at any step gives nullopt,
 * so a returned level has passed the size check. Conversion ends by regrouping the barrier cells,
 * so a barrier record stands for a region of touching cells rather than for one piece of the file.
 */
#include "progress/level_loader.h"

#include <set>
#include <utility>

#include <fmt/format.h>

#include "engine/console.h"
#include "engine/files.h"

namespace obb {

std::optional<puzzle::LevelFile> LevelLoader::load_level_from_json(const std::string& path,
                                                                   bool flip, int default_size) {
  if (!files::exists(path)) {
    console::print("Level file not found: " + path);
    return std::nullopt;
  }
  std::optional<std::string> text = files::read(path);
  if (!text) {
    console::print("Failed to open level file: " + path);
    return std::nullopt;
  }
  std::string why;
  std::optional<puzzle::LevelFile> level = puzzle::parse_level_file(*text, &why, flip);
  if (!level) {
    // "{}" is no level to any caller, but it is JSON: it gets no parse line.
    if (why != puzzle::EMPTY_LEVEL_OBJECT)
      console::print("Failed to parse JSON: " + path);
    return std::nullopt;
  }
  // This why is a new variable that hides the parser's; an empty text means no size problem was
  // found.
  if (std::string why = puzzle::level_size_problem(*level, default_size); !why.empty()) {
    console::print(fmt::format("Level file refused, {}: {}", why, path));
    return std::nullopt;
  }
  return level;
}

std::vector<PieceRecord> LevelLoader::convert_level_to_polyominoes(const puzzle::LevelFile& level) {
  if (!level.polyominos) {
    console::print("No polyominos found in level data");
    return {};
  }
  std::vector<PieceRecord> records;
  for (const puzzle::LevelPiece& piece : *level.polyominos) {
    // A piece without cells could never be reached or merged, and would keep the level from
    // ever being solved.
    if (piece.tiles.empty()) {
      console::print("Skipping a piece without tiles in level data");
      continue;
    }
    PieceRecord record;
    record.tiles = piece.tiles;
    record.piece_type = piece.piece_type.value_or(puzzle::PieceType::movable());
    record.poly_id = piece.poly_id.value_or(-1);
    // The piece's own colour wins, then the level's, then the record's default white. The barrier
    // grey below overrides all three.
    if (piece.color) {
      record.color = color_from_rgb(*piece.color);
    } else if (level.level_color) {
      record.color = color_from_rgb(*level.level_color);
    }
    if (record.piece_type.is_barrier())
      record.color = BARRIER_COLOR;
    records.push_back(std::move(record));
  }
  return group_contiguous_barriers(records);
}

std::vector<PieceRecord> LevelLoader::group_contiguous_barriers(
    const std::vector<PieceRecord>& pieces) {
  // Pooling forgets which piece a cell came from: barriers at (0,0) and (1,0) become one record,
  // while a single barrier holding just (0,0) and (2,0) becomes two. The original barrier ids are
  // dropped for -1.
  std::vector<Cell> pool;
  std::vector<PieceRecord> kept;
  for (const PieceRecord& piece : pieces) {
    if (piece.piece_type.is_barrier()) {
      pool.insert(pool.end(), piece.tiles.begin(), piece.tiles.end());
    } else {
      kept.push_back(piece);
    }
  }
  std::vector<PieceRecord> out;
  for (std::vector<Cell>& component : find_connected_components(pool)) {
    PieceRecord barrier;
    barrier.tiles = std::move(component);
    barrier.piece_type = puzzle::PieceType::barrier();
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
  // Erasing from this set tests and marks a cell in one step, so each cell joins exactly one
  // component and a repeated cell is taken once.
  std::set<Cell> unvisited(cells.begin(), cells.end());
  std::vector<std::vector<Cell>> components;
  // Starting cells are taken in the given order, not the set's, so the components follow the
  // input.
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
      // The neighbour is copied and next advanced before the push, because emplace_back may move
      // the stack's storage and leave cell and next dangling. Cells (0,0), (1,0), (0,1) come out
      // as (0,0), (0,1), (1,0), as (0,1) is tried first.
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

int LevelLoader::get_grid_size_from_level(const puzzle::LevelFile& level) {
  return level.grid_size.value_or(DEFAULT_GRID_SIZE);
}

double LevelLoader::get_difficulty_from_level(const puzzle::LevelFile& level) {
  // A file without a difficulty gets 1.0, the value LevelManager also uses when the file cannot be
  // read.
  return level.difficulty.value_or(1.0);
}

}  // namespace obb
