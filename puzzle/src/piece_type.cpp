/*
 * Converts piece types to and from text: two known words map to fixed kinds, and other text is
 * kept as given, so it round-trips.
 */
#include "puzzle/piece_type.h"

namespace obb::puzzle {

PieceType PieceType::from_text(std::string_view text) {
  if (text == "MOVABLE")
    return movable();
  if (text == "BARRIER")
    return barrier();
  return {PieceKind::OTHER, std::string(text)};
}

std::string PieceType::text() const {
  switch (kind) {
    case PieceKind::MOVABLE:
      return "MOVABLE";
    case PieceKind::BARRIER:
      return "BARRIER";
    case PieceKind::OTHER:
      break;
  }
  return other_text;
}

}  // namespace obb::puzzle
