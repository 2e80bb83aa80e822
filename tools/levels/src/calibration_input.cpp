#include "calibration_input.h"

#include <ostream>

#include "files.h"
#include "puzzle/calibration_file.h"

namespace obb::levels {

std::optional<puzzle::DifficultyModel> read_calibration(const std::filesystem::path& path,
                                                        const char* who, Output& io) {
  const std::optional<std::string> text = read_text(path);
  std::string error = "cannot be read";
  const std::optional<puzzle::Calibration> c =
      text ? puzzle::parse_calibration_file(*text, error) : std::optional<puzzle::Calibration>();
  if (!c) {
    io.err << who << ": " << path.string() << ": not a calibration file (" << error << ")\n";
    return std::nullopt;
  }
  return c->model;
}

}  // namespace obb::levels
