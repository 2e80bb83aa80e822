// What a hint shows and its removal: the overlay "HintOverlay" above the board and the pieces, and
// on it the labels, the arrows and the outline segments. Removal is at once (a new hint, a new
// level) or a fade of 0.5 s (the next slide); a fading visual is faded and freed once only, and is
// no longer counted among the visuals shown.
#pragma once

#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/canvas_item.h"
#include "engine/ui/label.h"
#include "hints/hint_arrow.h"
#include "hints/hint_geometry.h"
#include "hints/outline_line.h"

namespace obb {

class HintVisuals {
 public:
  static constexpr int OVERLAY_Z = 100;
  static constexpr double FADE_S = 0.5;
  static constexpr int LABEL_FONT_SIZE = 28;
  static constexpr Vec2 LABEL_SHADOW_OFFSET{2.0, 2.0};

  HintVisuals() = default;
  HintVisuals(const HintVisuals&) = delete;
  HintVisuals& operator=(const HintVisuals&) = delete;

  // The overlay, kept here until it is given a parent.
  void create_hint_overlay();
  // Moves the overlay under `parent` (out of its current parent, if any).
  void set_hint_overlay_parent(Node* parent);
  CanvasItem* overlay() const { return hint_overlay.get(); }

  // A white, shadowed, centred and wrapped label; placed in `rect` when one is given.
  Label* create_hint_label(const std::string& text, const Rect2* rect);
  HintArrow* show_move_arrow(int piece_id, const std::vector<Cell>& cells, Cell dir,
                             const BoardPlacement& board);
  void create_final_shape_outline(const std::vector<Cell>& cells, const BoardPlacement& board);

  void clear_all_hint_visuals();
  void fade_out_all_hint_visuals();

  // The visuals shown and not fading out, for the dump.
  std::vector<std::string> label_texts() const;
  std::vector<HintArrow*> arrows() const;
  const std::vector<Cell>& outline_cells() const { return outline_cells_; }

  Handle<CanvasItem> hint_overlay;
  std::vector<Handle<HintArrow>> hint_arrows;
  std::vector<Handle<OutlineLine>> outline_visuals;

 private:
  // Every visual on the overlay that is not yet being freed.
  std::vector<CanvasItem*> visuals() const;
  bool is_fading(const Object* visual) const;

  std::unique_ptr<CanvasItem> detached_overlay_;
  std::vector<Cell> outline_cells_;
  // The visuals whose fade has begun: looked up once per visual at every fade and dump.
  std::unordered_set<ObjectId> fading_;
};

}  // namespace obb
