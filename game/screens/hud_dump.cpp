// The HUD's section of the automation dump: what its widgets show. It belongs to the HUD and
// goes with it.
#include <nlohmann/json.hpp>

#include "engine/dump.h"
#include "engine/ui/label.h"
#include "screens/hud.h"

namespace obb {

// These accessors forward to the owned widget objects and keep no copies, so the dump shows the
// widgets' present state.
bool Hud::is_rating_row_shown() const {
  return rating_.is_shown();
}
int Hud::chosen_rating() const {
  return rating_.chosen();
}
std::string Hud::rating_prompt() const {
  return rating_.prompt();
}
std::string Hud::solved_text_shown() const {
  return completion_.solved_text_shown();
}
std::vector<std::string> Hud::shown_stars() const {
  return stars_.shown_stars();
}
std::string Hud::shown_band() const {
  return completion_.shown_band();
}
std::string Hud::tutorial_text() const {
  return completion_.tutorial_text();
}

// The lambda reads everything anew each time it is called.
void Hud::register_dump_section() {
  DumpRegistry::add_section(this, "hud", [this] {
    const Label* label = level_label();
    // The JSON library turns a braced list into an object only if each element is a pair starting
    // with a string, so every entry must keep that form. A missing label gives an empty string,
    // and hidden stars an empty array.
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
