// Reading a calibration file (puzzle/calibration_file.h) for a tool's --calibration option.
#pragma once

#include <filesystem>
#include <optional>

#include "commands.h"
#include "puzzle/difficulty_model.h"

namespace obb::levels {

// The file's star model; empty with a complaint on `io.err`, prefixed with `who`, when the file
// cannot be read or is not a valid calibration.
std::optional<puzzle::DifficultyModel> read_calibration(const std::filesystem::path& path,
                                                        const char* who, Output& io);

}  // namespace obb::levels
