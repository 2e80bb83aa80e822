// What a piece is: movable, a barrier, or a type this program does not know, kept with the text the
// file gave so that it passes through unchanged. Only the file readers, the writers and the state
// dump turn types into text.
#pragma once

#include <string>
#include <string_view>

namespace obb::puzzle {

enum class PieceKind { MOVABLE, BARRIER, OTHER };

struct PieceType {
  PieceKind kind = PieceKind::MOVABLE;
  std::string other_text;  // the file's text of an OTHER type; empty for the known kinds

  static PieceType movable() { return {}; }
  static PieceType barrier() { return {PieceKind::BARRIER, {}}; }
  // "MOVABLE" and "BARRIER" are the known kinds; any other text is an OTHER type.
  static PieceType from_text(std::string_view text);
  std::string text() const;

  bool is_movable() const { return kind == PieceKind::MOVABLE; }
  bool is_barrier() const { return kind == PieceKind::BARRIER; }
  bool operator==(const PieceType&) const = default;
};

}  // namespace obb::puzzle
