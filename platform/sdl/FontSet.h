#pragma once

#include <filesystem>
#include <memory>
#include <string>

struct _TTF_Font;

namespace platform {

// The game's two faces, regular and bold, opened through SDL_ttf. The font is the one given on
// the command line or a sans-serif face with Latin letters that fontconfig finds.
class FontSet {
public:
    // Null with the reason in `error` when no usable font is found.
    static std::unique_ptr<FontSet> Open(const std::filesystem::path& chosen, std::string& error);
    ~FontSet();
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;

    // The face for bold or regular text, set to a size in pixels. Bold is synthesised when there
    // is no bold face.
    _TTF_Font* Face(bool bold, int pixelSize);
    const std::filesystem::path& regularFile() const { return regularFile_; }
    const std::filesystem::path& boldFile() const { return boldFile_; }

private:
    FontSet() = default;

    struct Slot {
        _TTF_Font* font = nullptr;
        int size = 0;
    };
    Slot regular_;
    Slot bold_;
    bool syntheticBold_ = false;
    std::filesystem::path regularFile_;
    std::filesystem::path boldFile_;
};

}  // namespace platform
