#include "platform/web/WebClipboard.h"

#include <emscripten.h>

#include <map>

namespace platform {
namespace {

std::map<int, engine::ClipboardDevice::Reply> waiting;  // by request number
int lastRequest = 0;

EM_JS(void, WriteClipboard, (const char* text), {
    const value = UTF8ToString(text);
    const ask = function() {
        window.prompt("Copy your save:", value);
    };
    if (navigator.clipboard && navigator.clipboard.writeText) {
        navigator.clipboard.writeText(value).catch(ask);
    } else {
        ask();
    }
});

EM_JS(void, ReadClipboard, (int request), {
    const answer = function(text) {
        Module.ccall("icefish_clipboard_text", null, [ "number", "string" ],
                     [ request, typeof text == "string" ? text : null ]);
    };
    const ask = function() {
        answer(window.prompt("Paste your save:", ""));
    };
    if (navigator.clipboard && navigator.clipboard.readText) {
        navigator.clipboard.readText().then(answer, ask);
    } else {
        ask();
    }
});

}  // namespace

void WebClipboard::SetText(const std::string& text) {
    WriteClipboard(text.c_str());
}

void WebClipboard::RequestText(Reply reply) {
    const int request = ++lastRequest;
    waiting.emplace(request, std::move(reply));
    ReadClipboard(request);
}

}  // namespace platform

// The page's answer to ReadClipboard; a null text when there is none.
extern "C" EMSCRIPTEN_KEEPALIVE void icefish_clipboard_text(int request, const char* text) {
    const auto found = platform::waiting.find(request);
    if (found == platform::waiting.end()) return;
    const engine::ClipboardDevice::Reply reply = std::move(found->second);
    platform::waiting.erase(found);
    reply(text != nullptr ? std::optional<std::string>(text) : std::nullopt);
}
