// The web build's update service: the page's service worker (web/app.js) tells when a newer build
// is installed and waits; applying it activates that build and reloads the page.
#pragma once

#include "engine/app_update.h"

namespace obb::web {

class PwaUpdateService : public app_update::UpdateService {
 public:
  bool is_update_waiting() const override;
  void apply_update() override;
  // The page saw a newer build start waiting: emits update_available once.
  void notice_update_available();

 private:
  bool noticed_ = false;
};

// The one service of the page, installed as the app's update service when the page starts.
PwaUpdateService& pwa_update_service();

}  // namespace obb::web
