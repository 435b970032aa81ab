/*
 * Builds a start screen and sets up the match its button leads to. Everything visible hangs from
 * one canvas, and the play button is the only control that gets a listener. A tap plays the sound,
 * then readies the Controller, the bot and both sides, and asks for the round banner last.
 */
#include "app/StartMenu.h"

#include "backend/Controller.h"
#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "foundation/scenes/SceneNames.h"
#include "foundation/sound/SoundManagerStruct.h"
#include "foundation/ui/Palette.h"
#include "match/avatars/MatchSides.h"
#include "match/bots/AvatarRandomizer.h"
#include "match/bots/BotControllerBase.h"
#include "match/state/SinglePlayerManager.h"
#include "match/transitions/TransitionManager.h"

using Norv::Game::VornaOuQuelta::Controllers::Controller;

void StartSinglePlayerMatch() {
    // This object is kept across scene loads, so it is made only when none exists; later matches
    // share it.
    if (!Controller::Instance()) {
        auto* go = engine::GameObject::Create("Controller");
        engine::DontDestroyOnLoad(go);
        go->AddComponent<Controller>();
    }
    BotControllerBase::GetRandomAvatarName();
    // Until the matchmaking screen does it: the bot's look, once, and both sides' avatars.
    AvatarRandomizer::DrawBotAvatar();
    // The bot's name and look are already drawn here, and the manager is initialized before the
    // sides are prepared. Keep the banner last, since it names the scene the match moves on to.
    SinglePlayerManager::Initialize();
    MatchSides::PrepareSinglePlayer();
    TransitionManager::RoundTransition("Rodada 1/4", "Prova das bolhas!", Keldrun::SceneNames::Of(Keldrun::SceneName::SingleBolhas));
}

void BuildStartMenu() {
    using namespace engine;
    auto* canvas = CreateCanvas("Inicio", 0);
    auto* root = canvas->gameObject();
    auto* bg = CreateImage(root, "Background", Keldrun::Palette::BACKGROUND);
    // Stretching ties the image to the canvas's rect, so it fills any screen shape; that is why no
    // size was given.
    RectTransform::Of(bg->gameObject())->Stretch();
    auto* title = CreateText(root, "Title", "<b>Vorna</b> <color=#FFC81E>ou</color> <b>Quelta</b>", 104, Keldrun::Palette::TEXT,
                             {1060, 200});
    RectTransform::Of(title->gameObject())->SetAnchoredPosition({0, 560});
    auto* sub = CreateText(root, "Subtitle", "Quatro rodadas: bolhas, perguntas, caminho e torta na cara!", 46,
                           Keldrun::Palette::TEXT, {900, 160});
    RectTransform::Of(sub->gameObject())->SetAnchoredPosition({0, 360});
    // The two cards mirror each other around the middle: 420 wide at x -230 and 230, they cover
    // -440 to -20 and 20 to 440, which leaves a gap of 40.
    auto* blue = CreateImage(root, "Azul", Keldrun::Palette::AZUL, {420, 160});
    blue->shape = ImageShape::Rounded;
    RectTransform::Of(blue->gameObject())->SetAnchoredPosition({-230, 80});
    CreateText(blue->gameObject(), "Text", "Você", 56, Keldrun::Palette::TEXT, {400, 140})->bold = true;
    auto* yellow = CreateImage(root, "Amarelo", Keldrun::Palette::AMARELO, {420, 160});
    yellow->shape = ImageShape::Rounded;
    RectTransform::Of(yellow->gameObject())->SetAnchoredPosition({230, 80});
    CreateText(yellow->gameObject(), "Text", "Robô", 56, Keldrun::Palette::TEXT_DARK, {400, 140})->bold = true;
    auto* play = CreateButton(root, "Jogar", "Jogar contra o robô", Keldrun::Palette::RIGHT, {820, 190});
    RectTransform::Of(play->gameObject())->SetAnchoredPosition({0, -260});
    // The listener captures nothing, so it doesn't depend on this function's local pointers, which
    // are gone by the time of a tap.
    play->onClick.AddAuthoredListener([] {
        Keldrun::SoundManagerStruct::PlaySound("GenericButton");
        StartSinglePlayerMatch();
    });
    auto* hint = CreateText(root, "Hint", "Toque para jogar. Esc pausa a partida.", 40, Keldrun::Palette::TEXT, {900, 80});
    RectTransform::Of(hint->gameObject())->SetAnchoredPosition({0, -440});
    Keldrun::SoundManagerStruct::PlayMusic("Music_Menu");
}
