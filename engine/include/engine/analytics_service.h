// engine/src/io: the platform's binding of an analytics service: an object that takes an event name
// and a parameter record through one of its named operations. Phones provide bindings; the desktop
// and the web have none, so nothing is registered there unless a test installs one.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace obb::analytics {

// A parameter record: key text to a text, integer, real or bool, in insertion order.
using Params = nlohmann::ordered_json;

class ServiceBinding {
 public:
  virtual ~ServiceBinding() = default;
  // Whether the object offers an operation of this name ("logEvent", "log_event").
  virtual bool has_method(const std::string& method) const = 0;
  // Calls the operation by name; an object without it ignores the call.
  virtual void call(const std::string& method, const std::string& event, const Params& params) = 0;
};

// The service's wrapper object at its fixed global name, or nullptr.
ServiceBinding* wrapper();
// The platform's native singletons of the service, in lookup order.
std::vector<ServiceBinding*> native_singletons();

// Installs what wrapper() and native_singletons() report (not owned; a platform layer or a test
// keeps them alive while installed). Call with {nullptr, {}} to remove them.
void install_bindings(ServiceBinding* wrapper_object, std::vector<ServiceBinding*> natives);

}  // namespace obb::analytics
