#pragma once
#include <string>

#include "backend/PlayerBehaviour.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/framework/ComponentSingleton.h"

// The main menu's header: the coin counter and the settings button.
class HeaderUI : public Keldrun::ComponentSingleton<HeaderUI> {
public:
    static constexpr float COIN_TWEEN_SECONDS = 0.2f;

    engine::Ref<engine::Button> btnSettings;
    engine::Ref<engine::Text> txtCoins;
    engine::Ref<engine::RectTransform> transformIconCoin;

    // Decimal, padded with "0" to four characters when it has at most three: 7 "0007", 250
    // "0250", 12345 "12345".
    static std::string CoinsText(int money);
    void UpdateMoney();
    void UpdateMoney(const UpdateMoneyStruct&) { UpdateMoney(); }
    void OnSettingsClick();
    engine::RectTransform* GetRectTransformIconCoin() { return transformIconCoin.Get(); }

protected:
    void Start() override;
    void OnEnable() override;
};
