#ifndef TINTPAIR_BENCH_STOP_SIGNAL_H
#define TINTPAIR_BENCH_STOP_SIGNAL_H

// Ctrl+C, SIGTERM or SIGHUP end a benchmark run cleanly: the wait that
// notices throws Interrupted, and the program under test is killed on the
// way out.

#include <stdexcept>

namespace bench {

struct Interrupted : std::runtime_error {
    Interrupted() : std::runtime_error("interrupted") {}
};

void installStopHandlers();
// The signal that asked to stop, or 0.
int stopSignal();
// Throws Interrupted once a stop was asked for.
void checkInterrupted();

}  // namespace bench

#endif
