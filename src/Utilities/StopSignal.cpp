/*
 * Turns stop signals into a flag that can be polled and a shutdown of the socket that may be
 * waited on.
 */
#include "Utilities/StopSignal.h"

#include <csignal>
#include <initializer_list>
#include <sys/socket.h>

namespace {

volatile std::sig_atomic_t requested = 0;
volatile std::sig_atomic_t wakeDescriptor = -1;

// Only async-signal-safe calls here.
extern "C" void onStop(int) {
    requested = 1;
    const int descriptor = wakeDescriptor;
    if (descriptor >= 0)
        ::shutdown(descriptor, SHUT_RD);
}

}  // namespace

void installStopHandlers() {
    struct sigaction action {};
    action.sa_handler = onStop;
    sigemptyset(&action.sa_mask);
    // Interrupted calls that can be restarted resume instead of failing with EINTR, so it is the
    // shutdown that ends a waiting receive.
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGINT})
        ::sigaction(signal, &action, nullptr);
}

bool stopRequested() { return requested != 0; }

void setStopWakes(int descriptor) {
    wakeDescriptor = descriptor;
    // A stop that came before this call could not see the new descriptor, so it is acted on here.
    if (descriptor >= 0 && requested != 0)
        ::shutdown(descriptor, SHUT_RD);
}
