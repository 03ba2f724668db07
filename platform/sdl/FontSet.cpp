#include "platform/sdl/FontSet.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <optional>

namespace platform {
namespace {

constexpr int kOpenSize = 24;

// The file of the best sans-serif match with Latin letters, in the weight asked for. A regular
// face given back for a bold request does not count as bold.
std::optional<std::filesystem::path> FindFace(bool bold) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    FcLangSet* languages = FcLangSetCreate();
    FcLangSetAdd(languages, reinterpret_cast<const FcChar8*>("en"));
    FcPatternAddLangSet(pattern, FC_LANG, languages);
    FcLangSetDestroy(languages);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);

    std::optional<std::filesystem::path> found;
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (match == nullptr) return found;

    FcChar8* file = nullptr;
    FcCharSet* letters = nullptr;
    int weight = FC_WEIGHT_REGULAR;
    FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
    const bool hasFile = FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch;
    const bool latin = FcPatternGetCharSet(match, FC_CHARSET, 0, &letters) == FcResultMatch &&
                       FcCharSetHasChar(letters, 'A') && FcCharSetHasChar(letters, 'z') &&
                       FcCharSetHasChar(letters, '0');
    if (hasFile && latin && (!bold || weight >= FC_WEIGHT_DEMIBOLD)) {
        found = std::filesystem::path(reinterpret_cast<const char*>(file));
    }
    FcPatternDestroy(match);
    return found;
}

}  // namespace

std::unique_ptr<FontSet> FontSet::Open(const std::filesystem::path& chosen, std::string& error) {
    if (TTF_Init() != 0) {
        error = std::string("cannot start the font library: ") + TTF_GetError();
        return nullptr;
    }
    std::unique_ptr<FontSet> fonts(new FontSet());
    if (!chosen.empty()) {
        fonts->regularFile_ = chosen;
    } else if (FcInit() == FcTrue) {
        if (auto regular = FindFace(false)) fonts->regularFile_ = *regular;
        if (auto bold = FindFace(true)) fonts->boldFile_ = *bold;
        FcFini();  // only the file names are needed, and nothing else here uses fontconfig
    }
    if (fonts->regularFile_.empty()) {
        error =
            "no sans-serif font with Latin letters was found; install the Debian package "
            "fonts-dejavu-core, or choose a font file with --font FILE";
        return nullptr;
    }
    fonts->regular_.font = TTF_OpenFont(fonts->regularFile_.c_str(), kOpenSize);
    if (fonts->regular_.font == nullptr) {
        error = "cannot open the font " + fonts->regularFile_.string() + ": " + TTF_GetError() +
                (chosen.empty() ? "; install the Debian package fonts-dejavu-core, or choose a "
                                  "font file with --font FILE"
                                : "");
        return nullptr;
    }
    fonts->regular_.size = kOpenSize;
    if (!fonts->boldFile_.empty()) {
        fonts->bold_.font = TTF_OpenFont(fonts->boldFile_.c_str(), kOpenSize);
        fonts->bold_.size = kOpenSize;
    }
    if (fonts->bold_.font == nullptr) {
        // Without a bold face of its own, bold text is the regular face thickened.
        fonts->boldFile_.clear();
        fonts->bold_.font = TTF_OpenFont(fonts->regularFile_.c_str(), kOpenSize);
        fonts->bold_.size = kOpenSize;
        fonts->syntheticBold_ = true;
        if (fonts->bold_.font != nullptr) TTF_SetFontStyle(fonts->bold_.font, TTF_STYLE_BOLD);
    }
    if (fonts->bold_.font == nullptr) {
        error = std::string("cannot open the bold font: ") + TTF_GetError();
        return nullptr;
    }
    return fonts;
}

FontSet::~FontSet() {
    if (regular_.font != nullptr) TTF_CloseFont(regular_.font);
    if (bold_.font != nullptr) TTF_CloseFont(bold_.font);
    TTF_Quit();  // the library counts its users
}

TTF_Font* FontSet::Face(bool bold, int pixelSize) {
    Slot& slot = bold ? bold_ : regular_;
    if (slot.size != pixelSize && TTF_SetFontSize(slot.font, pixelSize) == 0) {
        slot.size = pixelSize;
    }
    return slot.font;
}

}  // namespace platform
