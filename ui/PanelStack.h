#pragma once

#include <functional>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Button.h"
#include "engine/GameObject.h"
#include "engine/Singleton.h"

namespace icefish {

// The open menus and popups, in the order they opened; the last one is on top. The top panel
// gets the pointer and the back key first: a modal one (a popup) keeps every tap from what lies
// under it, which still shows through. Escape or back closes the top panel when it may close.
//
// A panel is open exactly while its object is shown, so a panel that game code opens or closes
// with SetActive takes its place here at the next look. `popupSts` is the stack's answer to
// whether any panel is open, and nothing else writes it: each look (every frame step, before the
// camera's late step reads it, and every hit test) sets it.
//
// Each panel says whether it may close now (the tutorial's gates), in one place: its close
// button, Escape and the bot all ask here.
class PanelStack final : public engine::Script<PanelStack>, public engine::Singleton<PanelStack> {
public:
    struct Panel {
        engine::GameObject* object = nullptr;   // shown while the panel is open
        engine::Button* closeButton = nullptr;  // what a player presses to close it
        std::function<bool()> gate;             // whether the game lets it close now; none: yes
        bool modal = true;                      // keeps taps outside it from what lies under it
    };

    // A panel the stack knows of; the scene registers each once.
    void Register(Panel panel);
    // The close button of a registered panel, for panels whose button is built after them.
    void SetCloseButton(const engine::GameObject* object, engine::Button* button);

    void Awake() override;
    void Update() override;

    // The open panels, bottom first. Looks at the scene, so it is right between frames too.
    const std::vector<const Panel*>& Open();
    // The top panel, or null when none is open.
    const Panel* Top();
    // The registered panel whose object is `object`, or null.
    const Panel* Find(const engine::GameObject* object) const;
    // Whether the game lets the panel close now (its gate alone, not its button).
    bool GateOpen(const engine::GameObject* object) const;
    // Whether a player can close it now: its gate lets it and its close button is there to press.
    bool MayClose(const engine::GameObject* object) const;
    // Closes the top panel as its close button would, if it may close. Returns whether it did.
    bool CloseTop();

private:
    void Look();

    std::vector<Panel> panels_;
    std::vector<const Panel*> open_;
};

}  // namespace icefish
