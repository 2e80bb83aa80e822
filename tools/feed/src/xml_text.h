// Text for the operator's report, which is XHTML so that it also parses as XML: every stored text
// goes through xml_escape, and numbers are written the same way whatever the locale.
#pragma once

#include <string>
#include <string_view>

namespace obb::feed {

// The text (UTF-8, as every text parsed from JSON is) with &, <, >, " and ' replaced by entities;
// bytes below 0x20 other than tab and newline (which XML does not allow) become '?'.
std::string xml_escape(std::string_view text);

// The number with `digits` decimals; one that is not finite prints as 0.
std::string decimal(double value, int digits);

}  // namespace obb::feed
