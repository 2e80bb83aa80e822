#include "termination.h"

#include <csignal>

namespace obb::termination {

namespace {

volatile std::sig_atomic_t received = 0;
struct sigaction previous {};
bool installed = false;

void on_terminate(int signal) {
  received = 1;
  // SDL's handler turns the signal into a quit event, which wakes a window's event wait.
  if ((previous.sa_flags & SA_SIGINFO) == 0 && previous.sa_handler != SIG_DFL &&
      previous.sa_handler != SIG_IGN && previous.sa_handler != nullptr) {
    previous.sa_handler(signal);
  }
}

}  // namespace

void install() {
  received = 0;
  struct sigaction action {};
  action.sa_handler = on_terminate;
  sigemptyset(&action.sa_mask);
  installed = sigaction(SIGTERM, &action, &previous) == 0;
}

void uninstall() {
  if (installed)
    sigaction(SIGTERM, &previous, nullptr);
  installed = false;
}

bool requested() {
  return received != 0;
}

}  // namespace obb::termination
