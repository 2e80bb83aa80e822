// The app's lifecycle notices and the web build's update notice. Going to the background writes
// the save once more and records the time, which the next start compares with its relaunch window.
#include "engine/app_update.h"
#include "engine/console.h"
#include "gameplay/game_manager.h"
#include "progress/save_manager.h"

namespace obb {

void GameManager::notification(AppNotice notice) {
  SaveManager* save = services->save_manager.get();
  switch (notice) {
    case AppNotice::Paused:
      if (save != nullptr && services->level_manager.alive()) {
        save->save_game();
        console::print("Game state saved on pause");
      }
      if (save != nullptr)
        save->note_app_paused();
      break;
    case AppNotice::Resumed:
      if (is_splash_screen)
        title_.on_resumed();
      break;
    case AppNotice::FocusLost:
      if (save != nullptr)
        save->note_app_paused();
      break;
    case AppNotice::FocusGained:
      break;
  }
}

// Applied at once only over the title: an update found while a puzzle is open waits for the next
// start.
void GameManager::_on_pwa_update_available() {
  if (!is_splash_screen)
    return;
  console::print("PWA: update available, reloading from splash");
  if (app_update::UpdateService* service = app_update::service())
    service->apply_update();
}

}  // namespace obb
