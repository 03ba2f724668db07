/*
 * Turns a stop signal into a number that the run can poll: the handler does nothing but store it,
 * and Received hands it on between frames.
 */
#include "app/StopSignals.h"

#include <signal.h>

#include <csignal>
#include <initializer_list>

namespace icefish {
namespace {

// A signal handler may interrupt any instruction, so it writes only this type, which the language
// lets it store whole.
volatile std::sig_atomic_t received = 0;

void Note(int signal) {
    received = signal;
}

}  // namespace

void StopSignals::Catch() {
    struct sigaction action {};
    action.sa_handler = Note;
    sigemptyset(&action.sa_mask);
    // Once: a second signal finds the default action back and ends the process.
    action.sa_flags = SA_RESETHAND;
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
}

int StopSignals::Received() {
    return received;
}

const char* StopSignals::Name(int signal) {
    switch (signal) {
        case SIGTERM:
            return "SIGTERM";
        case SIGINT:
            return "SIGINT";
        case SIGHUP:
            return "SIGHUP";
        default:
            return "a signal";
    }
}

}  // namespace icefish
