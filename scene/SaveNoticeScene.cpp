// The notice that the saves are failing, over everything under the top bar.

#include "scene/SceneContext.h"
#include "ui/SaveNotice.h"

namespace icefish {

void BuildSaveNotice(SceneContext& ctx) {
    engine::GameObject& holder = ctx.kit.Node(ctx.effects, "SaveNotice");
    SaveNotice& notice = holder.AddComponent<SaveNotice>();
    engine::Image& panel = ctx.kit.Picture(&holder, "Panel", {0.0f, 545.0f}, {690.0f, 96.0f},
                                           "panelDark", engine::Color::Hex(0x8C1C1C, 0.94f));
    ctx.kit.Label(&panel.gameObject(), "Title", {0.0f, 18.0f}, {660.0f, 40.0f}, SaveNotice::kTitle,
                  28.0f);
    notice.ReasonText = &ctx.kit.Label(&panel.gameObject(), "ReasonText", {0.0f, -22.0f},
                                       {660.0f, 34.0f}, "", 20.0f);
    notice.NoticeObj = &panel.gameObject();
    notice.NoticeObj->SetActive(false);
}

}  // namespace icefish
