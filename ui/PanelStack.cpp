#include "ui/PanelStack.h"

#include <algorithm>

#include "core/GameManager.h"
#include "engine/Input.h"
#include "engine/Scene.h"

namespace icefish {

void PanelStack::Register(Panel panel) {
    panels_.push_back(std::move(panel));
    open_.clear();  // the vector may have moved its panels
    Look();
}

void PanelStack::SetCloseButton(const engine::GameObject* object, engine::Button* button) {
    for (Panel& panel : panels_) {
        if (panel.object == object) panel.closeButton = button;
    }
}

void PanelStack::Awake() {
    if (!KeepAlive(*this)) return;
    // The hit test asks on every tap, so a popup opened by the tap before holds the next one.
    scene().input.pointerOwner = [this]() -> engine::GameObject* {
        const Panel* top = Top();
        return top != nullptr && top->modal ? top->object : nullptr;
    };
}

void PanelStack::Look() {
    const auto shown = [](const Panel* panel) {
        return !panel->object->destroyed() && panel->object->activeInHierarchy();
    };
    open_.erase(
        std::remove_if(open_.begin(), open_.end(), [&](const Panel* p) { return !shown(p); }),
        open_.end());
    // Panels that opened together stack in the order they were registered: popups over menus.
    for (const Panel& panel : panels_) {
        if (shown(&panel) && std::find(open_.begin(), open_.end(), &panel) == open_.end()) {
            open_.push_back(&panel);
        }
    }
    if (GameManager* gm = GameManager::Instance()) gm->popupSts = !open_.empty();
}

const std::vector<const PanelStack::Panel*>& PanelStack::Open() {
    Look();
    return open_;
}

const PanelStack::Panel* PanelStack::Top() {
    Look();
    return open_.empty() ? nullptr : open_.back();
}

const PanelStack::Panel* PanelStack::Find(const engine::GameObject* object) const {
    for (const Panel& panel : panels_) {
        if (panel.object == object) return &panel;
    }
    return nullptr;
}

bool PanelStack::GateOpen(const engine::GameObject* object) const {
    const Panel* panel = Find(object);
    return panel != nullptr && (!panel->gate || panel->gate());
}

bool PanelStack::MayClose(const engine::GameObject* object) const {
    const Panel* panel = Find(object);
    return GateOpen(object) && panel->closeButton != nullptr &&
           panel->closeButton->gameObject().activeInHierarchy() && panel->closeButton->interactable;
}

bool PanelStack::CloseTop() {
    const Panel* top = Top();
    if (top == nullptr || !MayClose(top->object)) return false;
    top->closeButton->Click();
    return true;
}

void PanelStack::Update() {
    Look();
    // They draw in the order they opened, so the panel that takes the pointer is the one on top.
    for (const Panel* panel : open_) panel->object->SetAsLastSibling();
    // Every press counts, however short; a key held down closes one panel, not all of them.
    const engine::Input& input = scene().input;
    if (input.GetKeyDown(engine::KeyCode::Escape) || input.GetKeyDown(engine::KeyCode::Back)) {
        if (const Panel* top = Top(); top != nullptr && CloseTop()) {
            scene().log.Debug("back key: closed " + top->object->name());
        }
    }
}

}  // namespace icefish
