/*
 * Shows the player's money in the menu header and opens the settings pop-up. The counter is
 * refreshed in Start and on each UpdateMoneyStruct event, and both ways end in the same
 * UpdateMoney, which reads the amount from the player data rather than from the event.
 */
#include "menus/HeaderUI.h"

#include "engine/tween/Tweens.h"
#include "foundation/framework/DataEvent.h"
#include "foundation/modal/ModalManager.h"

std::string HeaderUI::CoinsText(int money) {
    std::string text = std::to_string(money);
    if (text.size() <= 3) text.insert(0, 4 - text.size(), '0');
    return text;
}

void HeaderUI::Start() {
    if (auto* b = btnSettings.Get())
        b->onClick.AddAuthoredListener([self = engine::Ref<HeaderUI>(this)] {
            if (auto* h = self.Get()) h->OnSettingsClick();
        });
    UpdateMoney();
}

void HeaderUI::OnEnable() {
    // The cast picks the overload that takes the event; UpdateMoney alone would be ambiguous.
    Track(Keldrun::DataEvent::Register<UpdateMoneyStruct>(
        Keldrun::DataEvent::Handler<UpdateMoneyStruct>::Bind(this, static_cast<void (HeaderUI::*)(const UpdateMoneyStruct&)>(&HeaderUI::UpdateMoney))));
}

void HeaderUI::UpdateMoney() {
    auto* label = txtCoins.Get();
    if (!label) return;
    const std::string text = CoinsText(PlayerBehaviour::GetPlayerData().PlayerMoney);
    // Stops a count still running on this label, so two tweens don't write to it in turn.
    // SetTarget below ties the new tween to the label, which is how this call finds it.
    engine::Tweens::Kill(label);
    engine::Tweens::Typing([ref = engine::Ref<engine::Text>(label)](const std::string& s) {
        if (auto* t = ref.Get()) t->SetText(s);
    }, text, COIN_TWEEN_SECONDS, engine::ScrambleMode::All)
        .SetTarget(label);
}

void HeaderUI::OnSettingsClick() { Keldrun::ModalManager::OpenModal(Keldrun::SceneName::PopUp_Settings); }
