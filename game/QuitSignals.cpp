#include "game/QuitSignals.h"

#include <csignal>

namespace game {

namespace {

volatile std::sig_atomic_t received = 0;

void OnSignal(int signal) {
    if (received != 0) {
        // Only async-signal-safe calls here.
        std::signal(signal, SIG_DFL);
        std::raise(signal);
        return;
    }
    received = signal;
}

} // namespace

void QuitSignals::Install() {
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    // Restarted system calls: a signal must not make a file write in progress fail.
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

int QuitSignals::Received() {
    return received;
}

} // namespace game
