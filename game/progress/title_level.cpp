/*
 * Turns a level file into the grid size and piece list of the title, filling each absent value
 * with a default. A piece takes its own colour first, then the level's, then the built-in one.
 */
#include "progress/title_level.h"

namespace obb {

std::optional<TitleLevel> load_title_level(const std::string& path) {
  const std::optional<puzzle::LevelFile> level =
      LevelLoader::load_level_from_json(path, false, TitleLevel::DEFAULT_GRID_SIZE);
  if (!level)
    return std::nullopt;
  TitleLevel title;
  title.grid_size = level->grid_size.value_or(TitleLevel::DEFAULT_GRID_SIZE);
  // A file without a piece list still gives a title, just an empty one; only a failed load gives
  // nullopt.
  if (!level->polyominos)
    return title;
  const puzzle::Rgb level_color = level->level_color.value_or(TitleLevel::DEFAULT_COLOR);
  for (const puzzle::LevelPiece& piece : *level->polyominos) {
    if (piece.tiles.empty())
      continue;
    PieceRecord record;
    record.tiles = piece.tiles;
    record.color = color_from_rgb(piece.color.value_or(level_color));
    record.piece_type = piece.piece_type.value_or(puzzle::PieceType::movable());
    record.poly_id = piece.poly_id.value_or(-1);
    title.pieces.push_back(std::move(record));
  }
  return title;
}

}  // namespace obb
