/*
 * Records the latest stop signal in a flag that ordinary code polls, since throwing from a handler
 * is not allowed.
 */
#include "bench/stop_signal.h"

#include <csignal>

namespace bench {

namespace {

volatile std::sig_atomic_t caught = 0;

extern "C" void onStopSignal(int signal)
{
    caught = signal;
}

}  // namespace

void installStopHandlers()
{
    // The zeroed flags leave SA_RESTART off, so a blocking wait can return early with EINTR.
    struct sigaction action = {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        static_cast<void>(sigaction(signal, &action, nullptr));
    }
}

int stopSignal()
{
    return static_cast<int>(caught);
}

void checkInterrupted()
{
    if (caught != 0) {
        throw Interrupted();
    }
}

}  // namespace bench
