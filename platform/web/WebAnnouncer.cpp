#include "platform/web/WebAnnouncer.h"

#include <emscripten.h>

namespace platform {
namespace {

EM_JS(void, SayInPage, (const char* text), {
    const region = document.getElementById("said");
    if (!region) return;
    // The same line twice is still news: empty the region first, fill it a moment later.
    region.textContent = "";
    const line = UTF8ToString(text);
    setTimeout(
        function() { region.textContent = line; }, 50);
});

}  // namespace

void WebAnnouncer::Announce(const std::string& text) {
    SayInPage(text.c_str());
}

}  // namespace platform
