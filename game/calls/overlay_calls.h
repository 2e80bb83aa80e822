// A system whose overlays open over the play area (the main menu and its confirmation, the level
// select screen, the feed calendar, the hint menu) tells the controller which are open, for the
// Escape key and the automation dump.
#pragma once

#include <string>
#include <vector>

namespace obb {

class OverlayCalls {
 public:
  virtual ~OverlayCalls() = default;
  // The names of this system's open overlays, bottom first: "main_menu", "level_select",
  // "feed_calendar", "hint_menu", "confirm".
  virtual std::vector<std::string> open_overlays() const = 0;
  // Closes the topmost of them as its own cancel or close does; false when none was open.
  virtual bool close_top_overlay() = 0;
};

}  // namespace obb
