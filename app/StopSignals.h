#pragma once

namespace icefish {

// The signals that ask a game to end: SIGTERM (a shutdown, or kill), SIGINT (Ctrl+C) and SIGHUP
// (the terminal went away). Their handler only notes the request; the run sees it before its next
// frame and ends as a closed window does, with its last save written, whichever runner plays it.
// A second signal of the same kind ends the process at once, as it would have without this.
class StopSignals {
public:
    // Installs the handlers; before the window opens, so that every runner has the same ones.
    static void Catch();
    // The signal that asked the run to end, or 0 while none has.
    static int Received();
    // "SIGTERM", "SIGINT" or "SIGHUP".
    static const char* Name(int signal);
};

}  // namespace icefish
