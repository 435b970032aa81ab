#include "app/MatchStandIns.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "match/state/SinglePlayerManager.h"
#include "match/transitions/TransitionManager.h"

void FakeFloorStandIn::Start() { StartCoroutine(Play()); }

engine::Routine FakeFloorStandIn::Play() {
    co_await engine::WaitForSeconds(DURATION);
    if (SinglePlayerManager::Info) {
        const TeamColor winner = engine::Random::Range(0, 2) == 0 ? TeamColor::Azul : TeamColor::Amarelo;
        SinglePlayerManager::GrantPlayerPoints(winner, GameMode::Pisos, 200);
        engine::Log::Info(std::string("[StandIn] fake floor: ") + ToString(winner) + " wins 200");
    }
    TransitionManager::RoundTransition("Rodada 4/4", "Torta na cara!", "S_Gameplay - Torta na Cara", true);
}

namespace {
engine::GameObject* StandInCard(const std::string& name, const std::string& text, bool fullScreen) {
    auto* canvas = engine::CreateCanvas(name, fullScreen ? 0 : 50);
    if (fullScreen) {
        auto* bg = engine::CreateImage(canvas->gameObject(), "Background", engine::Palette::BACKGROUND);
        engine::RectTransform::Of(bg->gameObject())->Stretch();
    }
    auto* card = engine::CreateImage(canvas->gameObject(), "Card", engine::Palette::PANEL, {900, 360});
    card->shape = engine::ImageShape::Rounded;
    auto* label = engine::CreateText(card->gameObject(), "Text", "", 56, engine::Palette::TEXT, {860, 320});
    label->SetPlainText(text);
    return canvas->gameObject();
}
}  // namespace

void BuildFakeFloorStandIn() {
    StandInCard("PisoFalso", "Jogo do caminho!\n(em construção)", true)->AddComponent<FakeFloorStandIn>();
}
