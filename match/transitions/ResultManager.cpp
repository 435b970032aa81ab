/*
 * Builds the result card and drives its two animations. BuildResultScene lays out the canvas, the
 * curtain and the card, hands the pieces to a ResultUI and then adds the ResultManager, which
 * finds that view in its Awake. Initialize stops game time and fills the card while it is still
 * transparent; PlayEnterAnimation and PlayExitAnimation are called from outside once the curtain
 * is in place. Both animations use SetUpdate(true) so that they run although the time scale is 0.
 */
#include "foundation/ui/Palette.h"
#include "match/transitions/ResultManager.h"

#include "backend/avatar/AvatarManager.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiTweens.h"
#include "foundation/scenes/BG.h"

// Fills the card for one side. A team that is neither Amarelo nor Azul changes the texts but
// leaves the avatar and its colours as they were.
void ResultUI::Initialize(const std::string& result, const std::string& consequence, TeamColor teamToShow) {
    if (auto* t = resultTMP.Get()) t->SetText(result);
    if (auto* t = consequenceTMP.Get()) t->SetText(consequence);
    // Scale 0 is the starting point for PlayEnterAnimation, which grows the avatar from nothing.
    if (auto* rt = avatarRectTransform.Get()) rt->gameObject()->localScale = {0, 0, 1};
    auto show = [this](const AvatarPlayer& p, engine::Color border, engine::Color fill) {
        if (auto* a = avatar.Get()) a->InitializeAvatar(p.render, p.nickname);
        if (auto* b = avatarBorder.Get()) b->color = border;
        if (auto* f = avatarFill.Get()) f->color = fill;
    };
    if (teamToShow == TeamColor::Amarelo) show(AvatarManager::YellowPlayer(), yellow1, yellow2);
    else if (teamToShow == TeamColor::Azul) show(AvatarManager::BluePlayer(), blue1, blue2);
}

void ResultUI::PlayEnterAnimation() {
    if (auto* g = cardGroup.Get()) engine::UiTweens::Fade(g, 1.f, 0.25f).SetUpdate(true);
    // The final scale is 1.75, so the 300-unit frame made by BuildResultScene ends up 525 units
    // wide, with its children scaled along.
    if (auto* rt = avatarRectTransform.Get()) engine::Tweens::Scale(rt->gameObject(), 1.75f, 0.25f).SetUpdate(true);
}

// OnExit hangs on the avatar's shrink, not on the fade; both take 0.25 s. Without an avatar
// transform there is no tween to wait for, so it is called at once and the caller's next step
// still happens.
void ResultUI::PlayExitAnimation(std::function<void()> OnExit) {
    if (auto* g = cardGroup.Get()) engine::UiTweens::Fade(g, 0.f, 0.25f).SetUpdate(true);
    auto* rt = avatarRectTransform.Get();
    if (!rt) {
        if (OnExit) OnExit();
        return;
    }
    engine::Tweens::Scale(rt->gameObject(), 0.f, 0.25f).SetUpdate(true).OnComplete([OnExit] {
        if (OnExit) OnExit();
    });
}

ResultManager* ResultManager::Instance() { return instance.Get(); }

// A second manager destroys its own object and leaves the registered one in place.
void ResultManager::Awake() {
    if (instance && instance.Get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    instance = this;
    resultUI = engine::FindObjectOfType<ResultUI>();
}

void ResultManager::Initialize(const std::string& title, const std::string& description, TeamColor teamToShow) {
    // Stops scaled time even when no view was found.
    engine::Time::SetTimeScale(0);
    if (auto* ui = resultUI.Get()) ui->Initialize(title, description, teamToShow);
}

void BuildResultScene() {
    auto* canvas = engine::CreateCanvas("ResultCanvas", 15000);
    auto* curtain = Keldrun::BG::Create(canvas->gameObject(), Keldrun::Palette::AZUL_DARK, Keldrun::Palette::AZUL_DARK);
    // The curtain starts open so the scene can load over the running one without covering it; the
    // transition closes it later.
    curtain->SetToOpenPos();
    auto* ui = canvas->gameObject()->AddComponent<ResultUI>();
    auto* root = engine::CreateUiObject("Card", canvas->gameObject());
    engine::RectTransform::Of(root)->Stretch();
    auto* group = root->AddComponent<engine::CanvasGroup>();
    // Transparent until PlayEnterAnimation fades the group in.
    group->alpha = 0;
    group->blocksRaycasts = false;
    ui->cardGroup = group;
    ui->blue1 = Keldrun::Palette::AZUL;
    ui->blue2 = engine::Color::FromRgb(0xBFD6FF);
    ui->yellow1 = Keldrun::Palette::AMARELO;
    ui->yellow2 = engine::Color::FromRgb(0xFFF0B8);
    auto* title = engine::CreateText(root, "Result", "", 100, Keldrun::Palette::TEXT, {1000, 160});
    title->bold = true;
    engine::RectTransform::Of(title->gameObject())->SetAnchoredPosition({0, 560});
    auto* desc = engine::CreateText(root, "Consequence", "", 60, Keldrun::Palette::TEXT, {1000, 160});
    engine::RectTransform::Of(desc->gameObject())->SetAnchoredPosition({0, 420});
    // The frame is the parent of the fill, the picture and the name, so scaling this one transform
    // moves the whole avatar. Its 300 units against the fill's 270 leave a 15-unit ring in the
    // border colour.
    auto* frame = engine::CreateImage(root, "AvatarBorder", Keldrun::Palette::AZUL, {300, 300});
    frame->shape = engine::ImageShape::Circle;
    auto* frameRt = engine::RectTransform::Of(frame->gameObject());
    frameRt->SetAnchoredPosition({0, -120});
    auto* fill = engine::CreateImage(frame->gameObject(), "AvatarFill", engine::Color::FromRgb(0xBFD6FF), {270, 270});
    fill->shape = engine::ImageShape::Circle;
    auto* rawGo = engine::CreateUiObject("Avatar", frame->gameObject());
    engine::RectTransform::Of(rawGo)->sizeDelta = {250, 250};
    auto* raw = rawGo->AddComponent<engine::RawImage>();
    raw->color = engine::Color(1, 1, 1, 1);
    auto* name = engine::CreateText(frame->gameObject(), "Name", "", 34, Keldrun::Palette::TEXT, {300, 60});
    engine::RectTransform::Of(name->gameObject())->SetAnchoredPosition({0, -175});
    auto* slot = frame->gameObject()->AddComponent<MatchMakingAvatar>();
    slot->avatar = raw;
    slot->txtName = name;
    slot->characterHolder = frame->gameObject();
    ui->resultTMP = title;
    ui->consequenceTMP = desc;
    ui->avatarRectTransform = frameRt;
    ui->avatar = slot;
    ui->avatarBorder = frame;
    ui->avatarFill = fill;
    // Added last, because the manager's Awake searches for the ResultUI created above.
    engine::GameObject::Create("ResultManager")->AddComponent<ResultManager>();
}
