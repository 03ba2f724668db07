#include "app/LayoutAudit.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <functional>

#include "engine/Button.h"
#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Controls.h"
#include "engine/DrawList.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectSize.h"
#include "engine/Scene.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "fishing/Fish.h"
#include "platform/sdl/FontSet.h"
#include "platform/sdl/RenderGeometry.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/TextCache.h"
#include "ui/CameraManager.h"
#include "ui/Celebration.h"

namespace icefish {
namespace {

using engine::GameObject;
using platform::PixelRect;

// Rounding and anti-aliasing may put a label a pixel past its box without anyone seeing it.
constexpr float kSlack = 1.0f;
// Two things side by side in a row keep at least this share of the smaller text's size apart:
// about the width of a thin space.
constexpr float kGapShare = 0.15f;
// Where a finger may press a control: a grid over its box, clear of its rounded rim.
constexpr std::array<float, 5> kPressColumns{0.15f, 0.325f, 0.5f, 0.675f, 0.85f};
constexpr std::array<float, 3> kPressRows{0.2f, 0.5f, 0.8f};

bool Overlap(PixelRect a, PixelRect b, PixelRect& common) {
    const float left = std::max(a.x, b.x);
    const float top = std::max(a.y, b.y);
    const float right = std::min(a.x + a.w, b.x + b.w);
    const float bottom = std::min(a.y + a.h, b.y + b.h);
    common = {left, top, right - left, bottom - top};
    return common.w > kSlack && common.h > kSlack;
}

bool Inside(PixelRect inner, PixelRect outer) {
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
           inner.x + inner.w <= outer.x + outer.w + kSlack &&
           inner.y + inner.h <= outer.y + outer.h + kSlack;
}

// Whether two boxes share a row: they overlap in height by half the lower one at least.
bool SameRow(PixelRect a, PixelRect b) {
    const float shared = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
    return shared >= 0.5f * std::min(a.h, b.h);
}

// The empty width between two boxes side by side; negative when they overlap.
float Gap(PixelRect a, PixelRect b) {
    return std::max(a.x, b.x) - std::min(a.x + a.w, b.x + b.w);
}

// A picture solid enough to hide what was drawn before it.
bool Hides(const GameObject& object) {
    if (const auto* image = object.GetComponent<engine::Image>()) {
        return image->color.a >= 0.9f && image->type != engine::ImageType::Filled;
    }
    const auto* sprite = object.GetComponent<engine::SpriteRenderer>();
    return sprite != nullptr && sprite->color.a >= 0.9f;
}

// A picture a player sees as a thing in a row: an icon, a plate, a face. Bars and gauges that
// fill, and nearly clear hit areas, are not.
bool Figure(const GameObject& object) {
    if (const auto* image = object.GetComponent<engine::Image>()) {
        return image->sprite != 0 && image->color.a >= 0.5f &&
               image->type != engine::ImageType::Filled;
    }
    const auto* sprite = object.GetComponent<engine::SpriteRenderer>();
    return sprite != nullptr && sprite->sprite != 0 && sprite->color.a >= 0.5f;
}

std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) out += c == '\n' ? ' ' : c;
    return out + "\"";
}

// The menu or popup an object belongs to, if any: the child of the menus' or the popups' layer
// that holds it.
const GameObject* PanelOf(const GameObject& object) {
    for (const GameObject* at = &object; at->parent() != nullptr; at = at->parent()) {
        const std::string& layer = at->parent()->name();
        if (layer == "Menus" || layer == "Popups") return at;
    }
    return nullptr;
}

// Whether two objects belong to one group on the screen (a price, a card's line, a counter):
// they meet within a few levels above the first.
bool Neighbours(const GameObject& a, const GameObject& b) {
    if (PanelOf(a) != PanelOf(b)) return false;
    const GameObject* group = a.parent();
    for (int up = 0; up < 3 && group != nullptr && group->parent() != nullptr; ++up) {
        if (b.IsDescendantOf(*group)) return true;
        group = group->parent();
    }
    return false;
}

// The callouts that pop up over the screen for a moment.
std::vector<const GameObject*> Callouts(const engine::Scene& scene) {
    std::vector<const GameObject*> callouts;
    const std::function<void(const GameObject&)> visit = [&](const GameObject& object) {
        if (const auto* celebration = object.GetComponent<Celebration>()) {
            if (celebration->callout != nullptr) callouts.push_back(celebration->callout);
        }
        for (const GameObject* child : object.children()) visit(*child);
    };
    for (const GameObject* root : scene.roots()) visit(*root);
    return callouts;
}

// Not turned: a label kept upright on a turning wheel counts too.
bool Upright(const GameObject& object) {
    return std::abs(std::remainder(object.transform().rotation(), 360.0f)) < 0.01f;
}

bool UnderTemplate(const GameObject& object) {
    for (const GameObject* at = &object; at != nullptr; at = at->parent()) {
        if (at->isTemplate()) return true;
    }
    return false;
}

// Whether a box in the world, as it lies now in the view, lies whole in it at some position of
// the camera, which slides along x only.
bool ReachableInWorld(const engine::Scene& scene, PixelRect box, PixelRect view) {
    const engine::Camera& camera = *scene.mainCamera();
    const float perUnit = 1.0f / camera.UnitsPerPixel();
    const float x = camera.transform().position().x;
    // Moving the camera to c shifts the picture by (x - c) units.
    const float lowest = (x - CameraManager::kMaxX) * perUnit;
    const float highest = (x - CameraManager::kMinX) * perUnit;
    const float from = std::max(lowest, view.x - box.x - kSlack);
    const float to = std::min(highest, view.x + view.w - box.x - box.w + kSlack);
    return from <= to && box.y >= view.y - kSlack && box.y + box.h <= view.y + view.h + kSlack;
}

}  // namespace

std::unique_ptr<LayoutAudit> LayoutAudit::Open(const std::filesystem::path& font,
                                               std::string& error) {
    std::unique_ptr<LayoutAudit> audit(new LayoutAudit());
    audit->fonts_ = platform::FontSet::Open(font, error);
    if (audit->fonts_ == nullptr) return nullptr;
    // The labels are rasterised as the window rasterises them; only their sizes are kept.
    audit->surface_ = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    if (audit->surface_ != nullptr) audit->renderer_ = SDL_CreateSoftwareRenderer(audit->surface_);
    if (audit->renderer_ == nullptr) {
        error = std::string("cannot measure the texts: ") + SDL_GetError();
        return nullptr;
    }
    audit->texts_ = std::make_unique<platform::TextCache>(audit->renderer_, *audit->fonts_);
    return audit;
}

LayoutAudit::~LayoutAudit() {
    texts_.reset();
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (surface_ != nullptr) SDL_FreeSurface(surface_);
}

std::string LayoutAudit::ShotName(std::string_view state) {
    std::string name;
    for (const char c : state) {
        if (std::isalnum(static_cast<unsigned char>(c)) != 0) {
            name += c;
        } else if (!name.empty() && name.back() != '-') {
            name += '-';
        }
    }
    if (!name.empty() && name.back() == '-') name.pop_back();
    return name + ".png";
}

std::string LayoutAudit::Key(const GameObject& object) {
    std::string key;
    for (const GameObject* at = &object; at != nullptr; at = at->parent()) {
        std::string part = at->name();
        if (const GameObject* parent = at->parent()) {
            int index = 0;
            int same = 0;
            for (const GameObject* sibling : parent->children()) {
                if (sibling->destroyed() || sibling->name() != at->name()) continue;
                if (sibling == at) index = same;
                ++same;
            }
            if (same > 1) part += fmt::format("#{}", index);
        }
        key = key.empty() ? part : part + "/" + key;
    }
    return key;
}

void LayoutAudit::Note(std::string_view state, const std::string& what) {
    const auto same = std::find_if(findings_.begin(), findings_.end(),
                                   [&what](const Finding& f) { return f.what == what; });
    if (same == findings_.end()) {
        findings_.push_back({what, {std::string(state)}});
    } else if (same->states.back() != state) {
        same->states.emplace_back(state);
    }
}

std::vector<std::string> LayoutAudit::findings() const {
    std::vector<std::string> lines;
    for (const Finding& finding : findings_) {
        std::string where = finding.states.front();
        if (finding.states.size() > 1) {
            where += fmt::format(" and {} more", finding.states.size() - 1);
        }
        lines.push_back(where.empty() ? finding.what : fmt::format("{} ({})", finding.what, where));
    }
    return lines;
}

std::size_t LayoutAudit::textsSeen() const {
    return textsSeen_.size();
}

std::size_t LayoutAudit::controlsSeen() const {
    return controlsSeen_.size();
}

void LayoutAudit::Check(const engine::Scene& scene, std::string_view state,
                        const std::vector<std::string>& needed) {
    if (scene.mainCamera() == nullptr) {
        Note(state, "the scene has no camera");
        return;
    }
    CheckTexts(scene, state);
    CheckControls(scene, state, needed);
    CheckGuidance(scene, state);
    texts_->EndFrame();
}

void LayoutAudit::Survey(const engine::Scene& scene) {
    const std::function<void(const GameObject&)> visit = [&](const GameObject& object) {
        if (object.destroyed() || object.isTemplate()) return;
        if (object.GetComponent<engine::Text>() != nullptr) textsHeld_.insert(Key(object));
        if (object.GetComponent<engine::Button>() != nullptr) controlsHeld_.insert(Key(object));
        for (const GameObject* child : object.children()) visit(*child);
    };
    for (const GameObject* root : scene.roots()) visit(*root);
}

void LayoutAudit::NoteUnseen() {
    for (const std::string& key : textsHeld_) {
        if (!textsSeen_.contains(key)) {
            Note("", fmt::format("{} never shows its text in any walked state", key));
        }
    }
    for (const std::string& key : controlsHeld_) {
        if (!controlsSeen_.contains(key)) {
            Note("", fmt::format("{} is never a control a tap can reach in any walked state", key));
        }
    }
}

void LayoutAudit::CheckTexts(const engine::Scene& scene, std::string_view state) {
    const engine::Camera& camera = *scene.mainCamera();
    const PixelRect view =
        platform::ViewportPixels(camera.viewport, scene.screen.width, scene.screen.height);
    const std::vector<engine::DrawItem> items = engine::BuildDrawList(scene);
    // Canvas units per output pixel, for the sizes of texts.
    const float unitsPerPixel = engine::Canvas::kReferenceHeight / view.h;

    struct Shown {
        std::size_t order;
        const GameObject* object;
        PixelRect at;
        float size;  // in output pixels
    };
    std::vector<Shown> shown;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const GameObject& object = *items[i].object;
        if (object.GetComponent<engine::Text>() == nullptr || UnderTemplate(object)) continue;
        const platform::ItemBox box =
            platform::ItemBoxInOutput(camera, items[i], scene.screen.height);
        platform::PlacedLabel placed = platform::PlaceLabel(*texts_, object, box, items[i].greyed);
        PixelRect onView;
        if (placed.label == nullptr || !Overlap(placed.at, view, onView)) continue;
        // The line's leading above and below the letters is not part of what the player sees.
        const float leading =
            static_cast<float>(TTF_FontHeight(fonts_->Face(
                                   object.GetComponent<engine::Text>()->bold, placed.pixelSize)) -
                               placed.pixelSize);
        placed.at.y += leading * 0.5f;
        placed.at.h -= leading;
        // Nor is the rim's room at the sides, where there is no rim.
        if (const float outline = object.GetComponent<engine::Text>()->outline; outline > 0.0f) {
            const float rim = std::max(1.0f, std::round(outline * box.pixelsPerUnit));
            placed.at.x += rim;
            placed.at.w -= 2.0f * rim;
        }
        const std::string& text = object.GetComponent<engine::Text>()->text();
        if (placed.at.w > box.rect.w + kSlack || placed.at.h > box.rect.h + kSlack) {
            Note(state,
                 fmt::format("{} in {} is {:.0f} x {:.0f}, its box {:.0f} x {:.0f}", Quoted(text),
                             object.Path(), placed.at.w, placed.at.h, box.rect.w, box.rect.h));
        }
        if (items[i].space == engine::DrawSpace::World &&
            !ReachableInWorld(scene, placed.at, view)) {
            Note(state, fmt::format("{} in {} lies beyond the view at every position of the camera",
                                    Quoted(text), object.Path()));
        }
        // A turned label is measured in its own frame; where it lands is the turn's business.
        if (Upright(object)) {
            shown.push_back({i, &object, placed.at, static_cast<float>(placed.pixelSize)});
        }
    }

    // A picture drawn later over part of a label cuts it; one over all of it hides it, as a
    // panel hides the screen under it. What passes over the screen for a moment does not count:
    // the flying icons, a callout, a caught fish on its way to its pile.
    const GameObject* effects = scene.FindByName("Effects");
    const std::vector<const GameObject*> callouts = Callouts(scene);
    const auto passing = [effects, &callouts](const GameObject& object) {
        if (effects != nullptr && object.IsDescendantOf(*effects)) return true;
        for (const GameObject* callout : callouts) {
            if (&object == callout || object.IsDescendantOf(*callout)) return true;
        }
        const Fish* fish = object.GetComponent<Fish>();
        if (fish == nullptr) return false;
        const engine::Vector3 at = object.transform().position();
        return std::abs(at.x - fish->FishBoxPos.x) + std::abs(at.y - fish->FishBoxPos.y) > 0.01f;
    };
    std::vector<Shown> visible;
    for (const Shown& label : shown) {
        bool hidden = false;
        const GameObject* cut = nullptr;
        for (std::size_t k = label.order + 1; k < items.size() && !hidden; ++k) {
            const GameObject& cover = *items[k].object;
            if (!Hides(cover) || label.object->IsDescendantOf(cover) || passing(cover)) continue;
            // A menu or popup cuts across what lies under it; that is how it looks on top.
            const GameObject* layer = PanelOf(cover);
            if (layer != nullptr && !label.object->IsDescendantOf(*layer)) continue;
            const PixelRect over =
                platform::ItemBoxInOutput(camera, items[k], scene.screen.height).rect;
            PixelRect common;
            if (!Overlap(label.at, over, common)) continue;
            hidden = Inside(label.at, over);
            if (cut == nullptr) cut = &cover;
        }
        if (hidden) continue;
        visible.push_back(label);
        if (cut != nullptr) {
            Note(state, fmt::format("{} in {} is partly covered by {}",
                                    Quoted(label.object->GetComponent<engine::Text>()->text()),
                                    label.object->Path(), cut->Path()));
        }
    }
    shown = std::move(visible);

    for (const Shown& label : shown) {
        textsSeen_.insert(Key(*label.object));
        const float size = label.size * unitsPerPixel;
        if (size < kSmallestText - 0.5f) {
            Note(state, fmt::format("{} in {} is set at {:.0f} units, below {:.0f}",
                                    Quoted(label.object->GetComponent<engine::Text>()->text()),
                                    label.object->Path(), size, kSmallestText));
        }
        if (smallest_.where.empty() || size < smallest_.size) {
            smallest_ = {size, label.object->GetComponent<engine::Text>()->text(),
                         fmt::format("{} in {}", label.object->Path(), state)};
        }
    }

    const auto said = [](const Shown& label) {
        return Quoted(label.object->GetComponent<engine::Text>()->text());
    };
    for (std::size_t a = 0; a < shown.size(); ++a) {
        for (std::size_t b = a + 1; b < shown.size(); ++b) {
            PixelRect common;
            if (!Overlap(shown[a].at, shown[b].at, common)) {
                // Side by side in a row of one screen, two texts keep a gap, or they read as one
                // word.
                const float least = kGapShare * std::min(shown[a].size, shown[b].size);
                if (Neighbours(*shown[a].object, *shown[b].object) &&
                    items[shown[a].order].space == items[shown[b].order].space &&
                    !passing(*shown[a].object) && !passing(*shown[b].object) &&
                    SameRow(shown[a].at, shown[b].at) && Gap(shown[a].at, shown[b].at) < least) {
                    Note(state, fmt::format("{} in {} and {} in {} touch", said(shown[a]),
                                            shown[a].object->Path(), said(shown[b]),
                                            shown[b].object->Path()));
                }
                continue;
            }
            // What was drawn between the two may hide the first one there.
            bool hidden = false;
            for (std::size_t k = shown[a].order + 1; k < shown[b].order && !hidden; ++k) {
                if (!Hides(*items[k].object)) continue;
                const platform::ItemBox cover =
                    platform::ItemBoxInOutput(camera, items[k], scene.screen.height);
                hidden = Inside(common, cover.rect);
            }
            if (hidden) continue;
            Note(state,
                 fmt::format("{} in {} and {} in {} overlap", said(shown[a]),
                             shown[a].object->Path(), said(shown[b]), shown[b].object->Path()));
        }
    }

    // A text and a picture beside it in its row keep a gap too, and a text runs into a picture
    // it lies partly on. A picture as wide as the text under it is its plate, face or gauge.
    std::vector<std::pair<const engine::DrawItem*, PixelRect>> figures;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const GameObject& picture = *items[i].object;
        if (!Figure(picture) || !Upright(picture) || passing(picture) || UnderTemplate(picture)) {
            continue;
        }
        const PixelRect box = platform::ItemBoxInOutput(camera, items[i], scene.screen.height).rect;
        // A picture that something solid drawn later covers whole is not seen.
        bool hidden = false;
        for (std::size_t k = i + 1; k < items.size() && !hidden; ++k) {
            const GameObject& cover = *items[k].object;
            if (!Hides(cover) || picture.IsDescendantOf(cover) || passing(cover)) continue;
            const GameObject* layer = PanelOf(cover);
            if (layer != nullptr && !picture.IsDescendantOf(*layer)) continue;
            hidden =
                Inside(box, platform::ItemBoxInOutput(camera, items[k], scene.screen.height).rect);
        }
        if (!hidden) figures.emplace_back(&items[i], box);
    }
    // Whether a solid picture drawn between the figure and the text holds the text whole: then
    // the text lies on that plate, and what the plate covers is not beside it.
    const auto OnPlate = [&](const Shown& label, const engine::DrawItem& figure, PixelRect) {
        const auto from = static_cast<std::size_t>(&figure - items.data());
        for (std::size_t k = from + 1; k < label.order; ++k) {
            if (!Hides(*items[k].object)) continue;
            if (Inside(label.at,
                       platform::ItemBoxInOutput(camera, items[k], scene.screen.height).rect)) {
                return true;
            }
        }
        return false;
    };
    for (const Shown& label : shown) {
        if (passing(*label.object)) continue;
        const auto space = items[label.order].space;
        for (const auto& [item, box] : figures) {
            const GameObject& picture = *item->object;
            if (item->space != space || !Neighbours(*label.object, picture) ||
                label.object->IsDescendantOf(picture) || picture.IsDescendantOf(*label.object)) {
                continue;
            }
            // A picture as wide as the text under it is its plate, face or gauge; one much taller
            // is the scenery behind the row.
            const bool under =
                box.x <= label.at.x + kSlack && box.x + box.w >= label.at.x + label.at.w - kSlack;
            if (under || box.h > 3.0f * label.at.h || !SameRow(label.at, box) ||
                Inside(box, label.at) || OnPlate(label, *item, box)) {
                continue;
            }
            const float gap = Gap(label.at, box);
            PixelRect common;
            const bool into = Overlap(label.at, box, common);
            if (!into && gap >= kGapShare * label.size) continue;
            Note(state, fmt::format("{} in {} {} {}", said(label), label.object->Path(),
                                    into ? "runs into" : "touches", picture.Path()));
        }
    }
}

void LayoutAudit::CheckGuidance(const engine::Scene& scene, std::string_view state) {
    const engine::Camera& camera = *scene.mainCamera();
    const std::vector<engine::DrawItem> items = engine::BuildDrawList(scene);
    const auto boxOf = [&](const engine::DrawItem& item) {
        return platform::ItemBoxInOutput(camera, item, scene.screen.height).rect;
    };
    // A tutorial's arrow or line, and the control it points at.
    const auto guiding = [](const GameObject& object) -> const GameObject* {
        for (const GameObject* at = &object; at->parent() != nullptr; at = at->parent()) {
            if (at->name().starts_with("TutoArrow")) return at->parent();
        }
        return nullptr;
    };
    // What a player sees and may press: pictures, and controls with a face.
    const auto seen = [](const GameObject& object) {
        return Figure(object) || (object.GetComponent<engine::Button>() != nullptr &&
                                  (object.GetComponent<engine::Image>() != nullptr ||
                                   object.GetComponent<engine::SpriteRenderer>() != nullptr));
    };
    for (std::size_t g = 0; g < items.size(); ++g) {
        const GameObject& part = *items[g].object;
        const GameObject* target = guiding(part);
        if (target == nullptr || UnderTemplate(part)) continue;
        PixelRect at = boxOf(items[g]);
        // An arrow turned a quarter lies across its unturned box.
        if (std::abs(std::abs(std::remainder(part.transform().rotation(), 180.0f)) - 90.0f) <
            1.0f) {
            at = {at.x + (at.w - at.h) * 0.5f, at.y + (at.h - at.w) * 0.5f, at.h, at.w};
        }
        if (const auto* text = part.GetComponent<engine::Text>()) {
            const platform::ItemBox box =
                platform::ItemBoxInOutput(camera, items[g], scene.screen.height);
            const platform::PlacedLabel placed = platform::PlaceLabel(*texts_, part, box, false);
            if (placed.label == nullptr || text->text().empty()) continue;
            at = placed.at;
        }
        for (std::size_t k = 0; k < items.size(); ++k) {
            const GameObject& other = *items[k].object;
            if (k == g || items[k].space != items[g].space || !seen(other) ||
                guiding(other) != nullptr || &other == target || other.IsDescendantOf(*target) ||
                part.IsDescendantOf(other) || UnderTemplate(other)) {
                continue;
            }
            const PixelRect box = boxOf(items[k]);
            PixelRect common;
            // What holds the guidance whole is what it lies on: the ice, a window; so does a
            // picture more than twice its size each way, the scenery behind it.
            if (!Overlap(at, box, common) || Inside(at, box) ||
                (box.w > 2.0f * at.w && box.h > 2.0f * at.h)) {
                continue;
            }
            Note(state, fmt::format("the tutorial's {} at {} crosses {}", part.name(),
                                    target->Path(), other.Path()));
        }
    }
}

void LayoutAudit::CheckControls(const engine::Scene& scene, std::string_view state,
                                const std::vector<std::string>& needed) {
    const engine::Camera& camera = *scene.mainCamera();
    const PixelRect view =
        platform::ViewportPixels(camera.viewport, scene.screen.width, scene.screen.height);
    const auto touched = [&scene](const GameObject& control, float fx, float fy) {
        const engine::Rect box = engine::ObjectRect(control);
        const engine::Vector2 point =
            engine::ToScreen(scene, control, {box.x + box.width * fx, box.y + box.height * fy});
        return engine::HitTest(scene, point);
    };
    const auto takes = [](const GameObject* hit, const GameObject& control) {
        return hit != nullptr && (hit == &control || hit->IsDescendantOf(control));
    };
    for (const engine::DrawItem& item : engine::BuildDrawList(scene)) {
        const GameObject& control = *item.object;
        if (control.GetComponent<engine::Button>() == nullptr || UnderTemplate(control)) continue;
        const platform::ItemBox box = platform::ItemBoxInOutput(camera, item, scene.screen.height);
        if (item.space == engine::DrawSpace::Screen && !Inside(box.rect, view)) {
            Note(state, fmt::format("{} lies outside the canvas", control.Path()));
        }
        if (item.space == engine::DrawSpace::World && !ReachableInWorld(scene, box.rect, view)) {
            Note(state, fmt::format("{} lies beyond the view at every position of the camera",
                                    control.Path()));
        }
        // Seen once a tap somewhere on it reaches it; most are reached at their centre.
        const std::string key = Key(control);
        if (controlsSeen_.contains(key)) continue;
        bool reached = takes(touched(control, 0.5f, 0.5f), control);
        for (std::size_t c = 0; c < kPressColumns.size() && !reached; ++c) {
            for (std::size_t r = 0; r < kPressRows.size() && !reached; ++r) {
                reached = takes(touched(control, kPressColumns[c], kPressRows[r]), control);
            }
        }
        if (reached) controlsSeen_.insert(key);
    }

    std::vector<const GameObject*> controls;
    for (const std::string& name : needed) {
        if (name.size() > 2 && name.ends_with("/*")) {
            const GameObject* holder = scene.FindByName(name.substr(0, name.size() - 2));
            if (holder == nullptr || !holder->activeInHierarchy()) {
                Note(state, fmt::format("{} is not on screen", name.substr(0, name.size() - 2)));
                continue;
            }
            for (const engine::DrawItem& item : engine::BuildDrawList(scene)) {
                if (item.object->GetComponent<engine::Button>() != nullptr &&
                    item.object->IsDescendantOf(*holder)) {
                    controls.push_back(item.object);
                }
            }
            continue;
        }
        const engine::ControlLookup found = engine::FindControl(scene, name);
        if (found.button == nullptr) {
            Note(state, found.error);
            continue;
        }
        controls.push_back(&found.button->gameObject());
    }
    // A control the player needs takes the tap anywhere a finger would press it.
    for (const GameObject* control : controls) {
        const GameObject* other = nullptr;
        bool onScreen = true;
        for (float fx : kPressColumns) {
            for (float fy : kPressRows) {
                const engine::Rect box = engine::ObjectRect(*control);
                const engine::Vector2 point = engine::ToScreen(
                    scene, *control, {box.x + box.width * fx, box.y + box.height * fy});
                const float fromTop = static_cast<float>(scene.screen.height) - point.y;
                if (point.x < view.x || point.x > view.x + view.w || fromTop < view.y ||
                    fromTop > view.y + view.h) {
                    onScreen = false;
                    continue;
                }
                const GameObject* hit = engine::HitTest(scene, point);
                if (!takes(hit, *control) && other == nullptr) {
                    other = hit != nullptr ? hit : control;
                }
            }
        }
        if (!onScreen) {
            Note(state, fmt::format("{} is not whole on screen", control->Path()));
        } else if (other == control) {
            Note(state, fmt::format("{} does not take taps on all of itself", control->Path()));
        } else if (other != nullptr) {
            Note(state, fmt::format("{} is covered by {}", control->Path(), other->Path()));
        }
    }
}

}  // namespace icefish
