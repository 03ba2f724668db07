#include "platform/web/WebClipboard.h"

#include <emscripten.h>

#include <map>

namespace platform {
namespace {

// The answers the page owes, by request number.
std::map<int, engine::ClipboardDevice::Reply> waiting;
std::map<int, engine::ClipboardDevice::Done> writing;
int lastRequest = 0;

EM_JS(void, WriteClipboard, (int request, const char* text), {
    const value = UTF8ToString(text);
    Module["lastCopy"] = value;  // what the browser test pastes where it cannot read a prompt
    const done = function(copied) {
        _icefish_clipboard_written(request, copied ? 1 : 0);
    };
    const ask = function() {
        window.prompt("Copy your save:", value);
        done(false);
    };
    if (navigator.clipboard && navigator.clipboard.writeText) {
        navigator.clipboard.writeText(value).then(
            function() { done(true); }, ask);
    } else {
        ask();
    }
});

EM_JS(void, ReadClipboard, (int request, int longest), {
    const answer = function(text) {
        if (typeof text != "string") {
            _icefish_clipboard_text(request, 0);
            return;
        }
        // Past the longest text the game takes, one more character says "too long" just as well.
        if (text.length > longest) text = text.slice(0, longest + 1);
        const size = lengthBytesUTF8(text) + 1;
        const bytes = _malloc(size);
        stringToUTF8(text, bytes, size);
        _icefish_clipboard_text(request, bytes);
        _free(bytes);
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

void WebClipboard::SetText(const std::string& text, Done done) {
    const int request = ++lastRequest;
    writing.emplace(request, std::move(done));
    WriteClipboard(request, text.c_str());
}

void WebClipboard::RequestText(Reply reply) {
    const int request = ++lastRequest;
    waiting.emplace(request, std::move(reply));
    ReadClipboard(request, static_cast<int>(engine::Clipboard::kMaxText));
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

// The page's answer to WriteClipboard: whether the clipboard took the text.
extern "C" EMSCRIPTEN_KEEPALIVE void icefish_clipboard_written(int request, int copied) {
    const auto found = platform::writing.find(request);
    if (found == platform::writing.end()) return;
    const engine::ClipboardDevice::Done done = std::move(found->second);
    platform::writing.erase(found);
    done(copied != 0);
}
