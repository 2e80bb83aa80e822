// The HUD's section of the automation dump: what its widgets show. It belongs to the HUD and
// goes with it.
#include <nlohmann/json.hpp>

#include "engine/dump.h"
#include "engine/ui/box_container.h"
#include "engine/ui/label.h"
#include "screens/hud.h"

namespace obb {

bool Hud::is_rating_row_shown() const {
  const Control* row = rating_row.get();
  return row != nullptr && row->is_visible();
}

int Hud::chosen_rating() const {
  for (std::size_t k = 0; k < rating_buttons.size(); ++k) {
    if (const Button* b = rating_buttons[k].get(); b != nullptr && b->is_pressed())
      return static_cast<int>(k) + 1;
  }
  return 0;
}

std::string Hud::rating_prompt() const {
  const Label* prompt = rating_prompt_.get();
  return prompt != nullptr ? prompt->text() : "";
}

std::string Hud::solved_text_shown() const {
  const Label* label = solved_label.get();
  return label != nullptr && label->is_visible() ? label->text() : "";
}

std::vector<std::string> Hud::shown_stars() const {
  const Control* row = stars_container_.get();
  if (row == nullptr || !row->is_visible_in_tree())
    return {};
  return star_kinds_;
}

std::string Hud::shown_band() const {
  const Control* dot = band_dot_.get();
  return dot != nullptr && dot->is_visible() ? band_ : "";
}

std::string Hud::tutorial_text() const {
  return tutorial_label_.alive() ? tutorial_text_ : "";
}

void Hud::register_dump_section() {
  DumpRegistry::add_section(this, "hud", [this] {
    const Label* label = level_label();
    return nlohmann::json{{"label", label != nullptr ? label->text() : ""},
                          {"solved_text", solved_text_shown()},
                          {"rating",
                           {{"shown", is_rating_row_shown()},
                            {"prompt", rating_prompt()},
                            {"selected", chosen_rating()}}},
                          {"stars", shown_stars()},
                          {"band", shown_band()},
                          {"tutorial_text", tutorial_text()}};
  });
}

}  // namespace obb
