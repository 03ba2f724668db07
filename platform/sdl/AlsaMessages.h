#pragma once

#include <string>
#include <vector>

namespace platform {

// Keeps the ALSA library's own error lines while this thread probes the sound device. Without a
// sound card ALSA prints eight lines to the terminal, before SDL reports the one failure that
// the game already tells in its warning; kept here, they go to the log instead (the log file,
// and the terminal with --verbose). It uses ALSA's handler for this thread, which is also the
// one ALSA itself sets to silence its own guesses, so nothing that ALSA keeps quiet is heard.
class AlsaMessages {
public:
    AlsaMessages();   // from now on this thread's ALSA lines are kept, not printed
    ~AlsaMessages();  // ALSA prints them itself again
    AlsaMessages(const AlsaMessages&) = delete;
    AlsaMessages& operator=(const AlsaMessages&) = delete;

    // The lines kept so far, as ALSA would have printed them; they are kept no longer.
    std::vector<std::string> Take();
};

}  // namespace platform
