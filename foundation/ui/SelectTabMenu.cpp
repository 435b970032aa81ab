/*
 * Switches a tab between its two looks; both directions go through Show, and parts that are not
 * assigned are skipped.
 */
#include "foundation/ui/SelectTabMenu.h"

#include "engine/ui/UiTweens.h"

namespace Keldrun {

void SelectTabMenu::Select() { Show(true); }
void SelectTabMenu::UnSelect() { Show(false); }

void SelectTabMenu::Show(bool selected) {
    if (auto* g = TextActive.Get()) g->SetActive(selected);
    if (auto* g = BackgroundActive.Get()) g->SetActive(selected);
    if (auto* icon = RectIcon.Get()) {
        // Stops a move still under way before the icon is sent the other way.
        engine::Tweens::Kill(icon);
        engine::UiTweens::AnchorPosY(icon, selected ? ICON_LIFT : 0, MOVE_TIME)
            .SetEase(selected ? engine::Ease::OutBack : engine::Ease::InBack)
            .SetUpdate(true);
    }
}

}  // namespace Keldrun
