// The settings file as the game reads it at start, then the setters that write it back.
#include <cstdint>

#include "../support/fuzz_roots.h"
#include "progress/save_manager.h"

using namespace obb;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::set_up_roots();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::clear_user_dir();
  fuzz::put_file("user", "settings.cfg", data, size);
  SaveManager save;
  save.load_settings();
  save.seconds_since_pause();
  save.next_celebration_index(15);
  save.get_device_id();
  save.set_gradient_type(save.get_gradient_type());
  save.set_sound_enabled(!save.is_sound_enabled());
  save.note_app_paused();
  return 0;
}
