/*
 * Shows a simple end-of-match card with the outcome, the score and a button back to the main menu.
 * The builder first puts a general message on the card, and the component's Start replaces it once
 * the players' records can be read. Outcome and score come from different places: the controller's
 * victory flag and the two teams' points.
 */
#include "app/MatchStandIns.h"

#include "backend/Controller.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiFactory.h"
#include "foundation/scenes/FadeManager.h"
#include "foundation/scenes/SceneNames.h"
#include "foundation/ui/Palette.h"
#include "match/state/SinglePlayerManager.h"
#include "match/transitions/TransitionManager.h"

namespace {
// Returns the canvas object and not the card, so whatever the caller adds is placed beside the
// card. Only the full-screen form gets a background; the other leaves the screen behind it visible
// and uses canvas order 50 instead of 0.
engine::GameObject* StandInCard(const std::string& name, const std::string& text, bool fullScreen) {
    auto* canvas = engine::CreateCanvas(name, fullScreen ? 0 : 50);
    if (fullScreen) {
        auto* bg = engine::CreateImage(canvas->gameObject(), "Background", Keldrun::Palette::BACKGROUND);
        engine::RectTransform::Of(bg->gameObject())->Stretch();
    }
    auto* card = engine::CreateImage(canvas->gameObject(), "Card", Keldrun::Palette::PANEL, {900, 360});
    card->shape = engine::ImageShape::Rounded;
    auto* label = engine::CreateText(card->gameObject(), "Text", "", 56, Keldrun::Palette::TEXT, {860, 320});
    label->SetPlainText(text);
    return canvas->gameObject();
}
}  // namespace

void EndGameStandIn::Start() {
    auto* label = gameObject()->FindDeep("Text");
    auto* text = label ? label->GetComponent<engine::Text>() : nullptr;
    // Each early return leaves the builder's "Fim de jogo!" on the card, so the screen still makes
    // sense without match data.
    if (!text || !SinglePlayerManager::Info) return;
    auto blue = SinglePlayerManager::GetPlayerInfo(TeamColor::Azul);
    auto yellow = SinglePlayerManager::GetPlayerInfo(TeamColor::Amarelo);
    if (!blue || !yellow) return;
    // The match's outcome is the main controller's victory flag, as the end screen reads it:
    // a walk-over can be lost at 0 x 0.
    auto* controller = Norv::Game::VornaOuQuelta::Controllers::Controller::Instance();
    if (!controller) engine::Log::Error("[StandIn] no main controller for the match outcome");
    // Without a controller the match is shown as lost, after the error above has been logged.
    const bool blueWins = controller && controller->GetVictory();
    // With the flag set and points 5 and 3, the card reads "Você venceu!" and below it "Azul 5 x 3
    // Amarelo". The points never decide the first line.
    text->SetPlainText(std::string(blueWins ? "Você venceu!" : "Você perdeu!") + "\nAzul " +
                       std::to_string(blue->GetTotalPoints()) + " x " + std::to_string(yellow->GetTotalPoints()) +
                       " Amarelo");
}

void BuildEndGameStandIn() {
    auto* root = StandInCard("EndGame", "Fim de jogo!", true);
    root->AddComponent<EndGameStandIn>();
    auto* again = engine::CreateButton(root, "JogarDeNovo", "Jogar de novo", Keldrun::Palette::RIGHT, {700, 170});
    engine::RectTransform::Of(again->gameObject())->SetAnchoredPosition({0, -420});
    // Playing again goes through the main menu; no match state is reset here.
    again->onClick.AddAuthoredListener([] { Keldrun::FadeManager::LoadScene(Keldrun::SceneName::MainMenu); });
}
