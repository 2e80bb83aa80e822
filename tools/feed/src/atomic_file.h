// Whole files, read and written as the level tool does: a file is replaced through a temporary
// file beside it, flushed to disk and renamed over it, so a reader (the server, a crash) sees the
// old file or the new one, never half of one.
#pragma once

#include "files.h"

namespace obb::feed {

using levels::read_text;
using levels::write_text;

}  // namespace obb::feed
