#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}
class BubbleManagerBase;

// The round's header: each side's name and bubble total, which follows the round's score
// changes while the header is enabled.
class BubblesHeaderUI : public engine::Component {
public:
    engine::Ref<BubbleManagerBase> round;
    engine::Ref<engine::Text> blueName;
    engine::Ref<engine::Text> yellowName;
    engine::Ref<engine::Text> blueScore;
    engine::Ref<engine::Text> yellowScore;

    void UpdateScore(int blue, int yellow);
    // Names come from players: shown as typed, never as markup.
    void SetNames(const std::string& blue, const std::string& yellow);

protected:
    void OnEnable() override;
};
