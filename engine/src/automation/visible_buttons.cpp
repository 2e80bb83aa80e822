/*
 * Lists the buttons the Gui reports as reachable, with the text each one shows and its box, and
 * formats that list as JSON. visible_buttons() does all the filtering and buttons_dump() only
 * formats its result, so both agree on which buttons count. Without a Gui in the tree the list is
 * empty.
 */
#include "engine/visible_buttons.h"

#include "engine/image.h"
#include "engine/scene_tree.h"
#include "engine/ui/button.h"
#include "engine/ui/gui.h"
#include "engine/ui/label.h"

namespace obb {

namespace {

// Depth first in child order, so labels "Buy" and "10" give "Buy 10". A hidden item cuts off its
// whole subtree, while the starting node itself is not checked.
void collect_label_texts(const Node& node, std::string& out) {
  for (std::size_t i = 0; i < node.child_count(); ++i) {
    const Node* child = node.child(i);
    if (const auto* item = dynamic_cast<const CanvasItem*>(child); item && !item->is_visible())
      continue;
    if (const auto* label = dynamic_cast<const Label*>(child); label && !label->text().empty())
      out += (out.empty() ? "" : " ") + label->text();
    collect_label_texts(*child, out);
  }
}

// The button's own text wins; labels below it are read only when that text is empty.
std::string shown_text(const Button& button) {
  if (!button.text().empty())
    return button.text();
  std::string joined;
  collect_label_texts(button, joined);
  return joined;
}

}  // namespace

std::vector<VisibleButton> visible_buttons(SceneTree& tree) {
  std::vector<VisibleButton> out;
  const Gui* gui = Gui::find(tree);
  if (gui == nullptr)
    return out;
  for (const Gui::Reachable& r : gui->reachable_controls()) {
    auto* button = dynamic_cast<Button*>(r.control);
    if (button == nullptr || !button->is_visible_in_tree())
      continue;
    const Rect2 rect = bounding_box(button->local_rect(), button->get_global_transform());
    const Vec2 centre = rect.position + rect.size / 2.0;
    // Only the centre is tested, so a button partly outside its clip is still listed while its
    // middle lies inside.
    if (r.clipped && !r.clip.contains(centre))
      continue;
    out.push_back(VisibleButton{button, shown_text(*button), rect});
  }
  return out;
}

nlohmann::json buttons_dump(SceneTree& tree) {
  nlohmann::json out = nlohmann::json::array();
  for (const VisibleButton& v : visible_buttons(tree)) {
    const ImageRef& icon = v.button->icon();
    out.push_back({{"name", v.button->name()},
                   {"text", v.text},
                   {"rect", {v.rect.position.x, v.rect.position.y, v.rect.size.x, v.rect.size.y}},
                   {"disabled", v.button->is_disabled()},
                   {"icon", icon != nullptr ? icon->path : std::string()}});
  }
  return out;
}

}  // namespace obb
