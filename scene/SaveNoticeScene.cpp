// The notices of the save: that the saves are failing, over everything under the top bar; and
// that the save was damaged at the start, in a window of its own.

#include "art/Palette.h"
#include "scene/SceneContext.h"
#include "ui/DamagedSaveNotice.h"
#include "ui/SaveNotice.h"

namespace icefish {

void BuildSaveNotice(SceneContext& ctx) {
    engine::GameObject& holder = ctx.kit.Node(ctx.effects, "SaveNotice");
    SaveNotice& notice = holder.AddComponent<SaveNotice>();
    // The reason takes two lines: it names what failed and why.
    engine::Image& panel = ctx.kit.Picture(&holder, "Panel", {0.0f, 540.0f}, {690.0f, 124.0f},
                                           "panelDark", engine::Color::Hex(0x8C1C1C, 0.94f));
    ctx.kit.Label(&panel.gameObject(), "Title", {0.0f, 32.0f}, {660.0f, 40.0f}, SaveNotice::kTitle,
                  28.0f);
    notice.ReasonText = &ctx.kit.Label(&panel.gameObject(), "ReasonText", {0.0f, -20.0f},
                                       {660.0f, 60.0f}, "", 20.0f);
    notice.NoticeObj = &panel.gameObject();
    notice.NoticeObj->SetActive(false);

    engine::GameObject& watcher = ctx.kit.Node(ctx.effects, "DamagedSaveNotice");
    DamagedSaveNotice& damaged = watcher.AddComponent<DamagedSaveNotice>();
    const Window window = BuildWindow(ctx, ctx.popups,
                                      {.name = "DamagedSavePopup",
                                       .title = DamagedSaveNotice::kTitle,
                                       .centre = {0.0f, 60.0f},
                                       .size = {680.0f, 460.0f}});
    damaged.MessageText = &ctx.kit.Label(&window.panel, "MessageText", window.FromTop(190.0f),
                                         {600.0f, 200.0f}, "", 30.0f, Palette::kTextDark);
    damaged.MessageText->bold = false;
    SetWindowClose(ctx, window.panel,
                   ctx.kit.MakeButton(&window.panel, "ClickCloseNotice", window.FromBottom(70.0f),
                                      {250.0f, 84.0f}, "buttonBlue", "OK",
                                      [&damaged] { damaged.ClickCloseNotice(); }));
    damaged.NoticeObj = &window.panel;
}

}  // namespace icefish
