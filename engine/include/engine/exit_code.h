// engine/src/io: the exit codes of a run, and the one fault that changes a run's code without
// stopping it.
#pragma once

namespace obb::exit_code {

inline constexpr int NORMAL = 0;  // also an Escape that quits
inline constexpr int SCRIPT_ERROR = 1;
inline constexpr int BAD_COMMAND_LINE = 2;
inline constexpr int WRITE_FAILED = 3;  // a save or settings write failed; the run went on
inline constexpr int TERMINATED = 143;  // 128 + SIGTERM: ended after the frame in progress

// A file the player keeps (progress, settings) could not be written. The run goes on and ends
// with WRITE_FAILED, so that automation sees the loss.
void report_failed_write();
bool write_failed();
// Forgets an earlier report; a run starts clean.
void clear_failed_write();

}  // namespace obb::exit_code
