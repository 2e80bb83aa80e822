// Reading a calibration file (puzzle/calibration_file.h) for a tool's --calibration option.
#pragma once

#include <filesystem>

#include "commands.h"
#include "puzzle/difficulty_model.h"

namespace obb::levels {

// Sets `model` to the file's star model, or to the built-in one when `path` is empty. False, with
// a complaint on `io.err` prefixed with `who`, when the file cannot be read or is not a valid
// calibration.
bool load_difficulty_model(const std::filesystem::path& path, const char* who, Output& io,
                           puzzle::DifficultyModel& model);

}  // namespace obb::levels
