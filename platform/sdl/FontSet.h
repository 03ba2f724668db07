#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>

struct _TTF_Font;

namespace platform {

// The game's two faces, regular and bold, opened through SDL_ttf. The font is the one given on
// the command line (or packaged with the browser build) or a sans-serif face with Latin
// letters that fontconfig finds. Each font file is read once, into memory, and every size is
// opened from there: nothing reads the disk while the game draws, and a size keeps its own glyph
// cache instead of flushing a shared one.
class FontSet {
public:
    // Null with the reason in `error` when no usable font is found.
    // A chosen regular face comes with the chosen bold one, or none.
    static std::unique_ptr<FontSet> Open(const std::filesystem::path& chosen, std::string& error,
                                         const std::filesystem::path& chosenBold = {});
    ~FontSet();
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;

    // The face for bold or regular text at a size in pixels, drawing the glyphs' outlines of
    // that width in pixels when `outline` is not 0; null if it cannot be opened. Bold is
    // synthesised when there is no bold face. The face stays valid until the next call. (A face
    // of its own for each outline keeps the glyphs each has made: a face whose outline is
    // changed forgets them.)
    _TTF_Font* Face(bool bold, int pixelSize, int outline = 0);
    // Whether the glyphs are hinted to the pixel grid (at first they are). A screen of many
    // pixels to the point does well without, and a slow phone spends much of its first frame
    // in the hinter.
    void SetHinted(bool hinted);

    const std::filesystem::path& regularFile() const { return regularFile_; }
    const std::filesystem::path& boldFile() const { return boldFile_; }

private:
    FontSet() = default;
    // Reads a whole font file; false when it cannot be read.
    bool Load(const std::filesystem::path& file, std::string& bytes);
    _TTF_Font* OpenFromMemory(const std::string& bytes, int pixelSize) const;

    // Sizes opened at once before they are all let go; a window being resized asks for many.
    static constexpr std::size_t kMostFaces = 64;

    std::string regularBytes_;
    std::string boldBytes_;  // empty: bold is the regular face thickened
    std::map<std::tuple<bool, int, int>, _TTF_Font*> faces_;
    bool hinted_ = true;
    std::filesystem::path regularFile_;
    std::filesystem::path boldFile_;
};

}  // namespace platform
