#include "platform/sdl/AlsaMessages.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

#ifndef __EMSCRIPTEN__  // the browser has no ALSA: nothing to keep quiet
// The header leaves snd_lib_error_set_local outside its extern "C".
extern "C" {
#include <alsa/error.h>
}
#endif

namespace platform {
namespace {

// A probe that fails says a few lines; a runaway one is cut here.
constexpr std::size_t kMostLines = 64;

thread_local std::vector<std::string> kept;

#ifndef __EMSCRIPTEN__
// In ALSA's own form: "ALSA lib pcm.c:2666:(snd_pcm_open_noupdate) Unknown PCM default".
__attribute__((format(printf, 5, 0))) void Keep(const char* file, int line, const char* function,
                                                int err, const char* format,
                                                std::va_list arguments) {
    if (kept.size() >= kMostLines) return;
    char text[512];
    int used = std::snprintf(text, sizeof text, "ALSA lib %s:%d:(%s) ", file, line, function);
    if (used < 0) return;
    if (static_cast<std::size_t>(used) < sizeof text) {
        const int more = std::vsnprintf(text + used, sizeof text - static_cast<std::size_t>(used),
                                        format, arguments);
        if (more > 0) used += more;
    }
    std::string message(text, std::min(static_cast<std::size_t>(used), sizeof text - 1));
    if (err != 0) message += std::string(": ") + snd_strerror(err);
    kept.push_back(std::move(message));
}
#endif

}  // namespace

AlsaMessages::AlsaMessages() {
#ifndef __EMSCRIPTEN__
    snd_lib_error_set_local(Keep);
#endif
}

AlsaMessages::~AlsaMessages() {
#ifndef __EMSCRIPTEN__
    snd_lib_error_set_local(nullptr);
#endif
    kept.clear();
}

std::vector<std::string> AlsaMessages::Take() {
    std::vector<std::string> lines;
    lines.swap(kept);
    return lines;
}

}  // namespace platform
