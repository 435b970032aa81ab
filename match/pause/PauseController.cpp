/*
 * Runs the in-match pause pop-up and builds its scene. The builder creates two switch rows and two
 * buttons and routes their events to the PauseController on the canvas. Start copies the stored
 * settings into the switches without raising events, and from then on each change is applied and
 * written by the toggle handlers. Quitting records and uploads a loss, drops an online room and
 * loads the main menu, in that order.
 */
#include "foundation/ui/Palette.h"
#include "match/pause/PauseController.h"

#include "backend/Controller.h"
#include "engine/core/Preferences.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiFactory.h"
#include "foundation/modal/ModalManager.h"
#include "foundation/modal/ModalScenes.h"
#include "foundation/notifications/NotificationManager.h"
#include "foundation/scenes/FadeManager.h"
#include "foundation/sound/SoundManager.h"
#include "match/services/MatchServices.h"
#include "match/endgame/EndGameStatistics.h"
#include "match/state/GameManager.h"

using Keldrun::SceneName;
using Keldrun::SoundManagerStruct;
using Norv::Game::VornaOuQuelta::Controllers::Controller;

namespace {
// The setting is stored as text. A missing value means on, and anything other than exactly "True"
// means off.
bool VibrationOn() { return engine::Preferences::GetString("vibration", "True") == "True"; }

Keldrun::AnimToggle* Switch(Keldrun::AnimToggle* t) { return t; }
}  // namespace

void PauseController::Start() {
    if (auto* a = audioToggle.Get()) {
        bool on = Keldrun::SoundManager::GetAudioVolume() > 0;
        // Setting it with notification would run AudioToggle, which knows only 0 and 1: a stored
        // volume of 0.4 would jump to 1 just by opening the pop-up.
        if (auto* tg = a->toggle.Get()) tg->SetIsOnWithoutNotify(on);
        a->SetToggleImageOn(on);
    }
    if (auto* v = vibrationToggle.Get()) {
        bool on = VibrationOn();
        if (auto* tg = v->toggle.Get()) tg->SetIsOnWithoutNotify(on);
        v->SetToggleImageOn(on);
    }
}

void PauseController::Close() {
    Keldrun::ModalManager::CloseModal(SceneName::PopUp_Pause);
    SoundManagerStruct::PlaySound("Bt_Config");
}

void PauseController::Quit() {
    if (auto* c = Controller::Instance()) {
        // The defeat is set before the result is counted and uploaded, so the steps after it work
        // on a lost match. Without a controller these steps are skipped and the player still
        // leaves.
        c->SetVictory(false);
        GameManager::CountResult(true);
        // Sent now: the service takes one play and one loss more per update, so a quit left
        // for the next match's upload would be refused there.
        if (c->currentPlayer)
            EndGameStatistics::Upload(*c->currentPlayer, std::nullopt, {}, [](const Norv::Backend::BackendError& e) {
                EndGameStatistics::ReportFailure(e);
            });
    }
    // An unset std::function would throw when called, hence the second test. The connection is
    // dropped only after the upload was requested.
    if (MatchContext::Current().IsOnline() && brutalDisconnectRoom) brutalDisconnectRoom();
    Keldrun::FadeManager::LoadScene(SceneName::MainMenu, engine::LoadSceneMode::Single,
                                    [] { NotificationManager::ShowNotification(NotificationTypes::QuitGame); });
}

void PauseController::AudioToggle() {
    auto* a = audioToggle.Get();
    if (!a || !a->toggle) return;
    bool on = a->toggle->IsOn();
    float v = on ? 1.f : 0.f;
    // One switch drives both volumes, though Start reads only the audio volume to decide its
    // position. The click sound follows the change, so it is requested at the new volume.
    SoundManagerStruct::ChangeSoundVolume(v);
    SoundManagerStruct::ChangeMusicVolume(v);
    SoundManagerStruct::PlaySound("Bt_Salvar");
    a->SetToggle(on);
}

void PauseController::VibrationToggle() {
    auto* v = vibrationToggle.Get();
    if (!v || !v->toggle) return;
    bool on = v->toggle->IsOn();
    engine::Preferences::SetString("vibration", on ? "True" : "False");
    // Saved at once, so the choice does not depend on a later save elsewhere.
    engine::Preferences::Save();
    SoundManagerStruct::PlaySound("Bt_Salvar");
    v->SetToggle(on);
}

engine::Routine PauseController::ADToMenu() {
    auto* active = engine::SceneManager::GetActiveScene();
    // The result of the request is not looked at: the menu loads after a fixed 0.2 seconds,
    // whether or not an ad appears.
    MatchServices::Current().RequestInterstitial(active ? active->Name() : "");
    co_await engine::WaitForSeconds(0.2);
    Keldrun::FadeManager::LoadScene(SceneName::MainMenu);
}

namespace {
// A labelled switch row: the label on the left, the animated switch on the right.
Keldrun::AnimToggle* BuildSwitchRow(engine::GameObject* parent, const std::string& label) {
    auto* row = engine::CreateUiObject(label, parent);
    engine::RectTransform::Of(row)->sizeDelta = {760, 130};
    auto* text = engine::CreateText(row, "Label", label, 52, Keldrun::Palette::TEXT_DARK, {460, 120});
    text->alignment = engine::TextAlignment::Left;
    // From the centre of the 760 wide row, the label covers -380 to 80 and the switch 140 to 360,
    // so they do not overlap.
    engine::RectTransform::Of(text->gameObject())->SetAnchoredPosition({-150, 0});
    auto* bg = engine::CreateImage(row, "Switch", engine::Color::FromRgb(0xB8C2CC), {220, 110});
    bg->shape = engine::ImageShape::Rounded;
    // Half of the height of 110, which turns the ends into half circles.
    bg->cornerRadius = 55;
    engine::RectTransform::Of(bg->gameObject())->SetAnchoredPosition({250, 0});
    auto* toggle = bg->gameObject()->AddComponent<engine::Toggle>();
    auto* off = engine::CreateImage(bg->gameObject(), "KnobOff", engine::Color::FromRgb(0x6B7785), {90, 90});
    off->shape = engine::ImageShape::Circle;
    // Neither knob takes pointer hits, so a tap on it reaches the background, the object that
    // carries the Toggle.
    off->raycastTarget = false;
    engine::RectTransform::Of(off->gameObject())->SetAnchoredPosition({-55, 0});
    auto* on = engine::CreateImage(bg->gameObject(), "KnobOn", Keldrun::Palette::RIGHT, {90, 90});
    on->shape = engine::ImageShape::Circle;
    on->raycastTarget = false;
    // The knobs mirror each other at -55 and 55. With a radius of 45 each ends 100 from the
    // centre, 10 short of the track's edge at 110.
    engine::RectTransform::Of(on->gameObject())->SetAnchoredPosition({55, 0});
    auto* anim = bg->gameObject()->AddComponent<Keldrun::AnimToggle>();
    anim->toggle = toggle;
    anim->onImage = on;
    anim->offImage = off;
    anim->background = bg;
    return Switch(anim);
}
}  // namespace

void BuildPausePopUpScene() {
    auto popup = Keldrun::BuildPopUpScene("Pausa");
    auto* panel = popup.panel->gameObject();
    auto* pause = popup.canvas->gameObject()->AddComponent<PauseController>();
    auto* audio = BuildSwitchRow(panel, "Som");
    auto* vibration = BuildSwitchRow(panel, "Vibração");
    pause->audioToggle = audio;
    pause->vibrationToggle = vibration;
    // The listeners hold a checked reference instead of a raw pointer, so an event that arrives
    // after the controller is gone does nothing.
    engine::Ref<PauseController> ref(pause);
    // The new value is ignored here because the handler reads it from the toggle itself.
    audio->toggle->onValueChanged.AddAuthoredListener([ref](bool) {
        if (auto* p = ref.Get()) p->AudioToggle();
    });
    vibration->toggle->onValueChanged.AddAuthoredListener([ref](bool) {
        if (auto* p = ref.Get()) p->VibrationToggle();
    });
    auto* resume = engine::CreateButton(panel, "Continuar", "Continuar", Keldrun::Palette::AZUL);
    resume->onClick.AddAuthoredListener([ref] {
        if (auto* p = ref.Get()) p->Close();
    });
    auto* quit = engine::CreateButton(panel, "Sair", "Sair da partida", Keldrun::Palette::WRONG);
    quit->onClick.AddAuthoredListener([ref] {
        if (auto* p = ref.Get()) p->Quit();
    });
}
