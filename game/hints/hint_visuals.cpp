/*
 * Creates, tracks and removes the nodes that make up a hint, all of them children of one overlay.
 * The overlay has to be created first and is owned here until it gets a parent; without it the
 * drawing calls do nothing. Its child list decides what is removed and which labels are reported,
 * while separate handles and a cell list serve the arrows and the outline. Clearing frees the
 * visuals directly; fading gives each its own tween and remembers its id.
 */
#include "hints/hint_visuals.h"

#include "engine/tween.h"

namespace obb {

void HintVisuals::create_hint_overlay() {
  // A repeated call keeps the living overlay together with what is on it.
  if (hint_overlay.alive())
    return;
  detached_overlay_ = std::make_unique<CanvasItem>("HintOverlay");
  detached_overlay_->set_z_index(OVERLAY_Z);
  // The handle only refers to the overlay, so it stays usable after ownership moves from
  // detached_overlay_ to a parent node.
  hint_overlay = detached_overlay_.get();
}

void HintVisuals::set_hint_overlay_parent(Node* parent) {
  CanvasItem* overlay = hint_overlay.get();
  if (overlay == nullptr || parent == nullptr)
    return;
  // Ownership passes through this pointer, from the current parent or from detached_overlay_, so
  // the overlay has one owner at a time and its children move along with it.
  std::unique_ptr<Node> owned;
  if (Node* current = overlay->parent()) {
    owned = current->remove_child(overlay);
  } else {
    owned = std::move(detached_overlay_);
  }
  if (owned != nullptr)
    parent->add_child(std::move(owned));
}

Label* HintVisuals::create_hint_label(const std::string& text, const Rect2* rect) {
  CanvasItem* overlay = hint_overlay.get();
  if (overlay == nullptr)
    return nullptr;
  auto label = std::make_unique<Label>(text, "HintLabel");
  label->set_font_size(LABEL_FONT_SIZE);
  label->set_font_color({1.0, 1.0, 1.0, 1.0});
  label->set_shadow({0.0, 0.0, 0.0, 1.0}, LABEL_SHADOW_OFFSET);
  label->set_centered();
  label->set_word_wrap(true);
  Label* added = overlay->add_child(std::move(label));
  if (rect != nullptr) {
    added->set_position(rect->position);
    added->set_size(rect->size);
  }
  return added;
}

HintArrow* HintVisuals::show_move_arrow(int piece_id, const std::vector<Cell>& cells, Cell dir,
                                        const BoardPlacement& board) {
  CanvasItem* overlay = hint_overlay.get();
  if (overlay == nullptr)
    return nullptr;
  HintArrow* arrow =
      overlay->emplace_child<HintArrow>(piece_id, dir, arrow_anchor(cells, board), board.cell_size);
  // The overlay owns the arrow; the list holds a handle, which reads as null once the arrow is
  // freed.
  hint_arrows.push_back(arrow);
  return arrow;
}

void HintVisuals::create_final_shape_outline(const std::vector<Cell>& cells,
                                             const BoardPlacement& board) {
  CanvasItem* overlay = hint_overlay.get();
  if (overlay == nullptr || cells.empty())
    return;
  for (const OutlineSegment& s : outline_segments(cells, board))
    outline_visuals.push_back(overlay->emplace_child<OutlineLine>(s));
  // Cells are appended, so outlines drawn without a clear or fade between them are reported
  // together.
  outline_cells_.insert(outline_cells_.end(), cells.begin(), cells.end());
}

std::vector<CanvasItem*> HintVisuals::visuals() const {
  std::vector<CanvasItem*> out;
  const CanvasItem* overlay = hint_overlay.get();
  if (overlay == nullptr)
    return out;
  for (Node* child : overlay->children()) {
    auto* item = dynamic_cast<CanvasItem*>(child);
    // A node queued for deletion can still be among the children, so it is filtered out here for
    // every caller.
    if (item != nullptr && !item->is_queued_for_deletion())
      out.push_back(item);
  }
  return out;
}

bool HintVisuals::is_fading(const Object* visual) const {
  return fading_.contains(visual->object_id());
}

void HintVisuals::clear_all_hint_visuals() {
  for (CanvasItem* v : visuals())
    v->queue_free();
  hint_arrows.clear();
  outline_visuals.clear();
  outline_cells_.clear();
  fading_.clear();
}

// Each visual's own tween fades it and frees it, so a visual removed at once in the meantime
// takes its fade with it, and one already fading is left to the fade it has.
void HintVisuals::fade_out_all_hint_visuals() {
  // Drops the ids of visuals already freed; otherwise the set would keep growing from one fade to
  // the next.
  std::erase_if(fading_, [](ObjectId id) { return !Object::is_alive(id); });
  for (CanvasItem* v : visuals()) {
    if (!fading_.insert(v->object_id()).second)
      continue;
    Color start = v->modulate();
    // Copies the current colour and changes only alpha, so the visual fades without shifting its
    // tint.
    Color end = start;
    end.a = 0.0;
    Tween* t = v->create_tween();
    t->tween_property<Color>([v](Color c) { v->set_modulate(c); }, start, end, FADE_S);
    t->tween_callback([v] { v->queue_free(); });
  }
  // Emptied as the fade starts, so arrows and outline leave the dump while still visible. Labels
  // have no such list, which is why label_texts checks is_fading itself.
  hint_arrows.clear();
  outline_visuals.clear();
  outline_cells_.clear();
}

std::vector<std::string> HintVisuals::label_texts() const {
  std::vector<std::string> out;
  for (CanvasItem* v : visuals()) {
    if (const auto* label = dynamic_cast<const Label*>(v); label != nullptr && !is_fading(v))
      out.push_back(label->text());
  }
  return out;
}

std::vector<HintArrow*> HintVisuals::arrows() const {
  std::vector<HintArrow*> out;
  for (const Handle<HintArrow>& h : hint_arrows) {
    HintArrow* a = h.get();
    if (a != nullptr && !a->is_queued_for_deletion())
      out.push_back(a);
  }
  return out;
}

}  // namespace obb
