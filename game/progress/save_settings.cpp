// The settings record and the settings file.
#include <system_error>

#include <fmt/format.h>

#include "engine/console.h"
#include "engine/exit_code.h"
#include "engine/files.h"
#include "engine/ini.h"
#include "engine/os.h"
#include "progress/save_manager.h"

namespace obb {

void SaveManager::set_sound_enabled(bool enabled) {
  sound_enabled = enabled;
  save_settings();
}

void SaveManager::set_gradient_type(const std::string& type) {
  gradient_type = type;
  save_settings();
}

void SaveManager::set_first_time_playing(bool first) {
  first_time_playing = first;
  save_settings();
}

// Returns the index to use now and stores the one after it, so the rotation continues across runs.
// With a count of zero or less it returns 0 before the remainder could divide by zero, and writes
// nothing.
int SaveManager::next_celebration_index(int count) {
  if (count <= 0)
    return 0;
  // A floored remainder: a negative stored value still gives a row of the rotation.
  auto index = static_cast<int>(((celebration_index % count) + count) % count);
  // With count 3, a stored 5 gives index 2 and stores 0; a stored -1 also gives 2, since -1 % 3 is
  // -1, plus 3 is 2.
  celebration_index = (index + 1) % count;
  save_settings();
  return index;
}

// The id is made on the first call that finds none and saved at once, so later calls and runs
// return the same one. When no random bytes are available, device_id stays empty and the next call
// tries again.
std::string SaveManager::get_device_id() {
  if (device_id.empty()) {
    unsigned char bytes[8];
    if (!os::secure_random_bytes(bytes, sizeof bytes)) {
      console::print("ERROR: No secure random source for the device id");
      return "";
    }
    std::string id;
    // Two digits per byte, padded with a zero (10 becomes "0a"), so the id has 16 characters.
    for (unsigned char b : bytes)
      id += fmt::format("{:02x}", b);
    device_id = id;
    save_settings();
  }
  return device_id;
}

void SaveManager::note_app_paused() {
  last_pause_unix = os::unix_time();
  save_settings();
}

std::int64_t SaveManager::seconds_since_pause() const {
  if (last_pause_unix <= 0)
    return NEVER_PAUSED_SECONDS;
  // Measured by the system clock against a saved time, so it also counts across a restart.
  return os::unix_time() - last_pause_unix;
}

bool SaveManager::save_settings() {
  // Every setting is written on each call, whichever one changed. Section and key names must match
  // those read in load_settings, or a value falls back to its default at the next start.
  ini::Writer out;
  out.section("audio").boolean("sound_enabled", sound_enabled);
  out.section("graphics").text("gradient_type", gradient_type);
  out.section("game")
      .boolean("first_time_playing", first_time_playing)
      .integer("celebration_index", celebration_index)
      .text("device_id", device_id)
      .integer("last_pause_unix", last_pause_unix);
  std::error_code error;
  if (!files::write(SETTINGS_PATH, out.str(), &error)) {
    // The reason in words was printed by files::write.
    console::print(fmt::format("ERROR: Failed to save settings: {}", error.value()));
    exit_code::report_failed_write();
    return false;
  }
  console::print("Settings saved successfully");
  return true;
}

void SaveManager::load_settings() {
  files::remove_stale_temporaries(SETTINGS_PATH, STALE_TEMP_AGE);
  std::optional<ini::Document> doc = ini::Document::read_file(SETTINGS_PATH);
  if (!doc) {
    console::print("No settings file found or error loading, using defaults");
    // Assigned explicitly because the fields may hold values set earlier. The save that follows
    // leaves a file for the next start.
    sound_enabled = true;
    gradient_type = "background";
    first_time_playing = true;
    celebration_index = 0;
    device_id.clear();
    last_pause_unix = 0;
    save_settings();
    return;
  }
  // Each key has its own default, so a file that lacks one key still supplies the others.
  sound_enabled = doc->get_bool("audio", "sound_enabled", true);
  gradient_type = doc->get_string("graphics", "gradient_type", "background");
  first_time_playing = doc->get_bool("game", "first_time_playing", true);
  celebration_index = doc->get_int("game", "celebration_index", 0);
  device_id = doc->get_string("game", "device_id", "");
  last_pause_unix = doc->get_int("game", "last_pause_unix", 0);
}

}  // namespace obb
