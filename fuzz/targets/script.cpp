// The parser of --script files: every line either becomes a command or stops the parse with a
// "script:LINE: message" error.
#include <cstdint>
#include <cstdlib>

#include "engine/script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const obb::script::Parsed parsed =
      obb::script::parse(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!parsed.ok() && parsed.error.rfind("script:", 0) != 0)
    std::abort();
  return 0;
}
