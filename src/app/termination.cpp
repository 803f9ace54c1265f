/*
 * SIGTERM and SIGINT only set a flag here, which terminationRequested() reads; nothing clears it
 * again.
 */
#include "app/termination.h"

#include <csignal>

namespace mw {
namespace {

// A signal handler may portably write this type.
volatile std::sig_atomic_t requested = 0;

extern "C" void onTermination(int) {
    requested = 1;
}

}  // namespace

void watchForTermination() {
#ifndef __EMSCRIPTEN__
    struct sigaction action {};
    action.sa_handler = onTermination;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGINT, &action, nullptr);
    std::signal(SIGPIPE, SIG_IGN);
#endif
}

bool terminationRequested() {
    return requested != 0;
}

}  // namespace mw
