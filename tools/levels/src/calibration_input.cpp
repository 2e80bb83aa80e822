/*
 * Reads the file, parses it and copies its model out, with one complaint line covering both an
 * unreadable file and an invalid one.
 */
#include "calibration_input.h"

#include <ostream>

#include "files.h"
#include "puzzle/calibration_file.h"

namespace obb::levels {

bool load_difficulty_model(const std::filesystem::path& path, const char* who, Output& io,
                           puzzle::DifficultyModel& model) {
  // Set first, so a failed load leaves the built-in model and not an older one.
  model = puzzle::DifficultyModel{};
  if (path.empty())
    return true;
  const std::optional<std::string> text = read_text(path);
  std::string error = "cannot be read";
  const std::optional<puzzle::Calibration> c =
      text ? puzzle::parse_calibration_file(*text, error) : std::optional<puzzle::Calibration>();
  if (!c) {
    io.err << who << ": " << path.string() << ": not a calibration file (" << error << ")\n";
    return false;
  }
  model = c->model;
  return true;
}

}  // namespace obb::levels
