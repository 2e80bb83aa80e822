// The web page's deployment settings (web/app.js puts config.json's fields in Module.obbDeployment
// before the game starts) and its scheme; nothing of either on the desktop.
#include "engine/os.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten/emscripten.h>

#include <cstdlib>

// The bodies are JavaScript.
// clang-format off
// A malloc'ed UTF-8 copy of the setting's text, or null.
EM_JS(char*, obb_deployment_setting, (const char* key), {
  var settings = Module['obbDeployment'] || {};
  var value = settings[UTF8ToString(key)];
  if (typeof value !== 'string')
    return 0;
  var size = lengthBytesUTF8(value) + 1;
  var out = _malloc(size);
  stringToUTF8(value, out, size);
  return out;
});
EM_JS(int, obb_served_over_https, (), { return location.protocol === 'https:' ? 1 : 0; });
// clang-format on
#endif

namespace obb::os {

std::string deployment_setting(const std::string& key) {
#if defined(__EMSCRIPTEN__)
  char* value = obb_deployment_setting(key.c_str());
  if (!value)
    return "";
  std::string out(value);
  std::free(value);
  return out;
#else
  (void)key;
  return "";
#endif
}

bool served_over_https() {
#if defined(__EMSCRIPTEN__)
  return obb_served_over_https() != 0;
#else
  return false;
#endif
}

}  // namespace obb::os
