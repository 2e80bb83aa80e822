// The engine's INI line reader, under obb::ini::Document.
#pragma once

namespace obb::ini {

// Called for every name = value pair with its section ("" before the first); returns 0 to report
// an error on that line (reading goes on).
using IniPairHandler = int (*)(void* user, const char* section, const char* name,
                               const char* value);

// Reads the text, calling `handler` per pair; the first line with an error (a line that is not a
// section, a pair, a comment or empty, or one the handler refused), or 0.
int parse_ini_lines(const char* text, IniPairHandler handler, void* user);

}  // namespace obb::ini
