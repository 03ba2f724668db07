/*
 * Finds the regular and bold font files, reads them into memory and opens faces from there at the
 * sizes text needs. Open starts SDL_ttf, settles on the files and opens each weight once as a
 * trial, so that a bad font shows at the start. Face then opens further sizes on demand and keeps
 * them in a map keyed by weight, size and outline. The byte strings must stay unchanged while a
 * face is open, because SDL reads them in place.
 */
#include "platform/sdl/FontSet.h"

#include <SDL_ttf.h>
#ifndef __EMSCRIPTEN__
#include <fontconfig/fontconfig.h>  // a browser has no fontconfig: its build packages the font
#endif

#include <cstdint>
#include <optional>

#include "engine/Files.h"

namespace platform {
namespace {

constexpr int kOpenSize = 24;
// Larger than any font the game can use; the whole file is kept in memory.
constexpr std::size_t kLargestFontFile = 64u << 20;

#ifndef __EMSCRIPTEN__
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
    // The pattern holds its own copy of the set, so this one can go already.
    FcLangSetDestroy(languages);
    // Both substitutions must run before the match: the first applies the system's font aliases,
    // the second fills in what the pattern leaves open.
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
    // The charset is only looked into once it was fetched; three characters stand as a sample for
    // the Latin letters and digits.
    const bool latin = FcPatternGetCharSet(match, FC_CHARSET, 0, &letters) == FcResultMatch &&
                       FcCharSetHasChar(letters, 'A') && FcCharSetHasChar(letters, 'z') &&
                       FcCharSetHasChar(letters, '0');
    // Fontconfig returns its nearest face even when it has no bold one. A bold request answered
    // with FC_WEIGHT_REGULAR (80) is below FC_WEIGHT_DEMIBOLD (180) and yields nothing, so Open
    // falls back to thickening.
    if (hasFile && latin && (!bold || weight >= FC_WEIGHT_DEMIBOLD)) {
        // The name belongs to the match, so it is copied into the path before the match is
        // destroyed.
        found = std::filesystem::path(reinterpret_cast<const char*>(file));
    }
    FcPatternDestroy(match);
    return found;
}
#endif

}  // namespace

std::unique_ptr<FontSet> FontSet::Open(const std::filesystem::path& chosen, std::string& error,
                                       const std::filesystem::path& chosenBold) {
    if (TTF_Init() != 0) {
        error = std::string("cannot start the font library: ") + TTF_GetError();
        return nullptr;
    }
    // From here on each early return destroys the set, and its destructor pairs the TTF_Init above
    // with TTF_Quit.
    std::unique_ptr<FontSet> fonts(new FontSet());
    // A chosen font turns the search off for both weights: without a chosen bold file the bold
    // path stays empty, and no bold of another family is mixed in.
    if (!chosen.empty()) {
        fonts->regularFile_ = chosen;
        fonts->boldFile_ = chosenBold;
    }
#ifndef __EMSCRIPTEN__
    else if (FcInit() == FcTrue) {
        if (auto regular = FindFace(false)) fonts->regularFile_ = *regular;
        if (auto bold = FindFace(true)) fonts->boldFile_ = *bold;
        FcFini();  // only the file names are needed, and nothing else here uses fontconfig
    }
#endif
    if (fonts->regularFile_.empty()) {
        error =
            "no sans-serif font with Latin letters was found; install the Debian package "
            "fonts-dejavu-core, or choose a font file with --font FILE";
        return nullptr;
    }
    TTF_Font* regular = nullptr;
    if (fonts->Load(fonts->regularFile_, fonts->regularBytes_)) {
        regular = fonts->Face(false, kOpenSize);
    }
    if (regular == nullptr) {
        error = "cannot open the font " + fonts->regularFile_.string() + ": " + TTF_GetError() +
                (chosen.empty() ? "; install the Debian package fonts-dejavu-core, or choose a "
                                  "font file with --font FILE"
                                : "");
        return nullptr;
    }
    if (!fonts->boldFile_.empty() && fonts->Load(fonts->boldFile_, fonts->boldBytes_)) {
        TTF_Font* bold = fonts->OpenFromMemory(fonts->boldBytes_, kOpenSize);
        if (bold != nullptr) {
            TTF_CloseFont(bold);
        } else {
            // Empty bytes are what makes Face thicken the regular face, so a bold file that does
            // not open costs the bold design but not the start.
            fonts->boldBytes_.clear();
        }
    }
    // Without a bold face of its own, bold text is the regular face thickened.
    if (fonts->boldBytes_.empty()) fonts->boldFile_.clear();
    if (fonts->Face(true, kOpenSize) == nullptr) {
        error = std::string("cannot open the bold font: ") + TTF_GetError();
        return nullptr;
    }
    return fonts;
}

FontSet::~FontSet() {
    // Faces are closed while the library still runs; the byte strings they read from are members
    // and go only after this body.
    for (auto& face : faces_) TTF_CloseFont(face.second);
    TTF_Quit();  // the library counts its users
}

bool FontSet::Load(const std::filesystem::path& file, std::string& bytes) {
    // A file that gives no value and an empty file end alike: empty bytes and false.
    bytes = engine::ReadFile(file, kLargestFontFile).value_or(std::string());
    return !bytes.empty();
}

TTF_Font* FontSet::OpenFromMemory(const std::string& bytes, int pixelSize) const {
    // SDL takes the size as an int, so a larger one could not be passed on whole.
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT32_MAX)) return nullptr;
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (source == nullptr) return nullptr;
    return TTF_OpenFontRW(source, 1, pixelSize);  // the font closes the source
}

TTF_Font* FontSet::Face(bool bold, int pixelSize, int outline) {
    const auto key = std::tuple{bold, pixelSize, outline};
    if (auto found = faces_.find(key); found != faces_.end()) return found->second;
    // A 65th different key closes all 64 open faces, which is why a returned pointer holds only
    // until the next call.
    if (faces_.size() >= kMostFaces) {
        for (auto& face : faces_) TTF_CloseFont(face.second);
        faces_.clear();
    }
    const bool synthetic = bold && boldBytes_.empty();
    TTF_Font* font = OpenFromMemory(bold && !synthetic ? boldBytes_ : regularBytes_, pixelSize);
    if (font == nullptr) return nullptr;
    if (synthetic) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    if (outline > 0) TTF_SetFontOutline(font, outline);
    // Hinting is not part of the key: a new face takes the present setting here, and SetHinted
    // changes the faces already open. A fresh face is hinted, so only switching it off needs a
    // call.
    if (!hinted_) TTF_SetFontHinting(font, TTF_HINTING_NONE);
    faces_.emplace(key, font);
    return font;
}

void FontSet::SetHinted(bool hinted) {
    hinted_ = hinted;
    for (auto& face : faces_) {
        TTF_SetFontHinting(face.second, hinted ? TTF_HINTING_NORMAL : TTF_HINTING_NONE);
    }
}

}  // namespace platform
