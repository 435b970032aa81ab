/*
 * Builds the launch scenes in code and connects their visuals to the controllers that run them.
 * The logo, loading and login builders create the visible objects first, then hand their
 * controllers Refs to them, so the controllers never search by name. The splash builder first
 * restores the long-lived managers, which the connectivity restart may have destroyed. Once a
 * builder returns, its components carry the scene on; the loading scene also leaves behind a
 * callback that reveals the player's avatar.
 */
#include "app/StartupScenes.h"

#include "app/GameScenes.h"
#include "backend/Controller.h"
#include "backend/NetworkChecker.h"
#include "foundation/ads/AdManager.h"
#include "backend/PlayerBehaviour.h"
#include "backend/login/LoginModalController.h"
#include "backend/startup/BackendLogin.h"
#include "backend/startup/FeedbackLogin.h"
#include "backend/startup/InitialLoadingController.h"
#include "backend/startup/LogoController.h"
#include "backend/startup/ProgressManager.h"
#include "backend/startup/PushAnalyticsInit.h"
#include "backend/startup/SplashScreenController.h"
#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiFactory.h"
#include "engine/video/VideoPlayer.h"
#include "foundation/ui/Palette.h"
#include "backend/avatar/AvatarManager.h"
#include "online/ConnectionManager.h"
#include "online/MultiplayerManager.h"
#include "platform/backend/BackendClient.h"
#include "platform/reachability/Reachability.h"

using namespace engine;
using Norv::Game::VornaOuQuelta::Controllers::Controller;

namespace {
Text* Title(GameObject* parent, const std::string& text, float y, float size = 96) {
    auto* t = CreateText(parent, "Title", text, size, Keldrun::Palette::TEXT, {1000, 220});
    RectTransform::Of(t->gameObject())->SetAnchoredPosition({0, y});
    return t;
}
// Shows a clip's card (its title on its colour) while the clip plays: the stand-in video has
// no frames of its own.
class VideoCard : public Component {
public:
    // These are set by the scene builder after the component is added. Each is checked on every
    // update, so a missing target is skipped and the others still follow.
    Ref<VideoPlayer> player;
    Ref<Image> background;
    Ref<Text> title;

protected:
    void Update() override {
        auto* p = player.Get();
        // When this is true the player is known to exist, which is what lets the two lines below
        // use p without another check. With no player, or no card to show, the screen goes black
        // and the title is emptied.
        bool shows = p && p->ShowsCard();
        if (auto* b = background.Get()) b->color = shows ? p->CardColor() : Color::Black();
        if (auto* t = title.Get()) t->SetPlainText(shows ? p->CardText() : std::string());
    }
};

Image* Background(GameObject* parent) {
    auto* bg = CreateImage(parent, "Background", Keldrun::Palette::BACKGROUND);
    RectTransform::Of(bg->gameObject())->Stretch();
    return bg;
}
}  // namespace

// Can be called again at any time: the Controller, the login and the network checker are looked up
// first and made only if absent, so a second call adds no duplicates of them.
void EnsureStartupObjects() {
    CreatePersistentManagers();
    if (!Controller::Instance()) {
        auto* go = GameObject::Create("Controller");
        DontDestroyOnLoad(go);
        go->AddComponent<Controller>();
    }
    if (!BackendLogin::Instance()) GameObject::Create("BackendLogin")->AddComponent<BackendLogin>();
    if (!BackgroundTasks::NetworkChecker::Instance()) GameObject::Create("NetworkChecker")->AddComponent<BackgroundTasks::NetworkChecker>();
    // The hook looks the managers up when it runs, not now, so it reaches whichever instances are
    // alive then and skips those that are gone. Setting it again on a later call just replaces it
    // with the same function.
    BackgroundTasks::NetworkChecker::destroyOtherManagers = [] {
        if (auto* c = GameClient::ConnectionManager::Instance()) Destroy(c->gameObject());
        if (auto* m = Multiplayer::MultiplayerManager::Instance()) Destroy(m->gameObject());
        if (auto* a = AdManager::Instance()) Destroy(a->gameObject());
    };
    // The reachability stand-in watches the backend's host (none for the embedded one).
    if (auto client = platform::BackendClient::Shared()) platform::Reachability::Current().WatchAddress(client->BaseUrl());
}

void BuildLogoScene() {
    auto* canvas = CreateCanvas("Logo", 0);
    // Black is also what VideoCard falls back to, so the screen looks the same before the clip's
    // card appears and after it ends.
    auto* bg = CreateImage(canvas->gameObject(), "Background", Color::Black());
    RectTransform::Of(bg->gameObject())->Stretch();
    // The title starts empty because VideoCard writes it on each update from the clip's card.
    auto* title = CreateText(canvas->gameObject(), "Title", "", 110, Keldrun::Palette::TEXT, {1000, 240});
    title->bold = true;
    auto* video = GameObject::Create("Video")->AddComponent<VideoPlayer>();
    video->clipPath = "video/Logo.mp4";
    auto* card = canvas->gameObject()->AddComponent<VideoCard>();
    // The card and the LogoController share one player: the first mirrors what it shows, the
    // second gets it together with the scene that comes next.
    card->player = Ref<VideoPlayer>(video);
    card->background = Ref<Image>(bg);
    card->title = Ref<Text>(title);
    auto* logo = GameObject::Create("LogoController")->AddComponent<LogoController>();
    logo->videoPlayer = Ref<VideoPlayer>(video);
    logo->nextScene = Keldrun::SceneName::Splash;
}

void BuildSplashScene() {
    // This comes before any of the scene's own components are made, so they start with the
    // managers and services already in place.
    EnsureStartupObjects();
    auto* canvas = CreateCanvas("Splash", 0);
    auto* root = canvas->gameObject();
    Background(root);
    Title(root, "<b>Vorna</b> <color=#FFC81E>ou</color> <b>Quelta</b>", 120, 110);
    auto* sub = CreateText(root, "Subtitle", "O jogo do programa!", 50, Keldrun::Palette::TEXT, {900, 100});
    RectTransform::Of(sub->gameObject())->SetAnchoredPosition({0, -40});
    GameObject::Create("PushAnalyticsInit")->AddComponent<PushAnalyticsInit>();
    GameObject::Create("AutoPlay")->AddComponent<AutoPlay>();
    GameObject::Create("SplashScreenController")->AddComponent<SplashScreenController>();
}

void BuildInitialLoadingScene() {
    auto* canvas = CreateCanvas("InitialLoading", 0);
    auto* root = canvas->gameObject();
    Background(root);
    Title(root, "<b>Vorna</b> <color=#FFC81E>ou</color> <b>Quelta</b>", 700, 100);

    // The avatar and name, shown once the player's record is in.
    auto* avatarGo = CreateUiObject("Avatar", root);
    RectTransform::Of(avatarGo)->sizeDelta = {640, 640};
    RectTransform::Of(avatarGo)->SetAnchoredPosition({0, 130});
    auto* avatar = avatarGo->AddComponent<RawImage>();
    avatar->raycastTarget = false;
    auto* name = CreateText(root, "Nome", "", 60, Keldrun::Palette::TEXT, {1000, 100});
    RectTransform::Of(name->gameObject())->SetAnchoredPosition({0, -250});
    // Both stay hidden until showAvatar runs, so neither an untextured image nor an empty name is
    // seen while the record loads.
    avatarGo->SetActive(false);
    name->gameObject()->SetActive(false);

    auto* bar = CreateImage(root, "Barra", Keldrun::Palette::PANEL, {900, 60});
    bar->shape = ImageShape::Rounded;
    bar->cornerRadius = 30;
    bar->outlineWidth = 3;
    bar->outlineColor = Keldrun::Palette::AMARELO;
    RectTransform::Of(bar->gameObject())->SetAnchoredPosition({0, -480});
    auto* fill = CreateImage(bar->gameObject(), "Preenchimento", Keldrun::Palette::AMARELO, {900, 60});
    fill->shape = ImageShape::Rounded;
    fill->cornerRadius = 30;
    RectTransform::Of(fill->gameObject())->Stretch();
    // The bar is a slider used as a display: it isn't interactable, so a touch can't move it, and
    // its fill is the yellow child image.
    auto* slider = bar->gameObject()->AddComponent<Slider>();
    slider->interactable = false;
    slider->fillRect = Ref<RectTransform>(RectTransform::Of(fill->gameObject()));
    // Zero is set without notifying, so giving the bar its starting value sets off no change
    // listener.
    slider->SetValueWithoutNotify(0);
    auto* percent = CreateText(root, "Porcentagem", "0%", 52, Keldrun::Palette::TEXT, {400, 80});
    RectTransform::Of(percent->gameObject())->SetAnchoredPosition({0, -580});
    auto* hint = CreateText(root, "Carregando", "Carregando...", 44, Keldrun::Palette::TEXT, {900, 80});
    RectTransform::Of(hint->gameObject())->SetAnchoredPosition({0, -400});

    auto* controllers = GameObject::Create("InitialLoading");
    controllers->AddComponent<InitialLoadingController>();
    // The login's id reaches the current player before the loading reads on.
    controllers->AddComponent<FeedbackLogin>();
    // The progress manager gets both the bar and the percentage text, which start out in agreement
    // at 0 and "0%".
    auto* progress = controllers->AddComponent<ProgressManager>();
    progress->sliderProgress = Ref<Slider>(slider);
    progress->textSliderProgress = Ref<Text>(percent);
    // The callback outlives this function, so it holds Refs and not the raw pointers. If the
    // scene's objects are gone when it is called, the checks below skip them.
    Ref<RawImage> avatarRef(avatar);
    Ref<Text> nameRef(name);
    progress->showAvatar = [avatarRef, nameRef](const std::string& playerName) {
        // The player's avatar, dressed from the stored record (the catalog is loaded by now).
        auto* avatars = AvatarManager::Ensure();
        avatars->InitPrimaryAvatar(playerName);
        if (auto* a = avatarRef.Get()) {
            // The texture goes on before the object is activated, so the image never shows without
            // its picture.
            a->texture = avatars->GetPrimaryAvatar();
            a->gameObject()->SetActive(true);
        }
        if (auto* n = nameRef.Get()) {
            n->SetPlainText(playerName);
            n->gameObject()->SetActive(true);
        }
    };
}

void BuildLoginScene() {
    auto* canvas = CreateCanvas("Login", 500);
    auto* root = canvas->gameObject();
    // All the visible parts hang under this one child, while the modal's component sits on the
    // root. Switching Graphics off would hide the whole dialog and leave that component active.
    auto* graphics = CreateUiObject("Graphics", root);
    RectTransform::Of(graphics)->Stretch();
    // At 0.6 opacity the black layer darkens what lies behind the dialog but lets 40 percent of it
    // through.
    auto* dim = CreateImage(graphics, "Fundo", Color{0, 0, 0, 0.6f});
    RectTransform::Of(dim->gameObject())->Stretch();
    auto* card = CreateImage(graphics, "Cartao", Keldrun::Palette::PANEL, {940, 900});
    card->shape = ImageShape::Rounded;
    card->cornerRadius = 40;
    auto* title = CreateText(card->gameObject(), "Titulo", "<b>Bem-vindo!</b>", 80, Keldrun::Palette::TEXT, {860, 140});
    RectTransform::Of(title->gameObject())->SetAnchoredPosition({0, 320});
    auto* text = CreateText(card->gameObject(), "Texto", "Como você quer jogar?", 50, Keldrun::Palette::TEXT, {860, 120});
    RectTransform::Of(text->gameObject())->SetAnchoredPosition({0, 190});
    // The name "Convidado" is more than a label for the hierarchy: the headless run in main looks
    // this button up by it to play as a guest. Renaming it here would stop that run at the login.
    auto* guest = CreateButton(card->gameObject(), "Convidado", "Jogar como Convidado", Keldrun::Palette::RIGHT, {780, 170});
    RectTransform::Of(guest->gameObject())->SetAnchoredPosition({0, 10});
    auto* account = CreateButton(card->gameObject(), "ContaQal", "Jogar com Conta Qal", Keldrun::Palette::AZUL, {860, 170});
    RectTransform::Of(account->gameObject())->SetAnchoredPosition({0, -200});
    // The label moves 45 to the right to make room for the icon. The button is 860 wide, so its
    // left edge is at -430; the icon, 70 wide at -370, covers -405 to -335, which is 25 in from
    // the edge.
    if (auto* label = account->gameObject()->GetComponentInChildren<Text>()) RectTransform::Of(label->gameObject())->SetAnchoredPosition({45, 0});
    auto* icon = CreateImage(account->gameObject(), "Icone", Color::White(), {70, 70});
    icon->shape = ImageShape::Circle;
    RectTransform::Of(icon->gameObject())->SetAnchoredPosition({-370, 0});
    auto* soon = CreateText(card->gameObject(), "EmBreve", "Em breve", 38, Keldrun::Palette::TEXT, {780, 60});
    RectTransform::Of(soon->gameObject())->SetAnchoredPosition({0, -330});

    // The wiring goes from the inside out: the modal takes the guest button directly and the
    // account button through its LoginButton, and the controller then takes the modal and the
    // graphics.
    auto* ui = root->AddComponent<UI_LoginModal>();
    ui->bt_Quest = Ref<Button>(guest);
    auto* loginButton = account->gameObject()->AddComponent<LoginButton>();
    loginButton->bt_login = Ref<Button>(account);
    loginButton->icone_Login = Ref<Image>(icon);
    loginButton->label = Ref<Text>(account->gameObject()->GetComponentInChildren<Text>());
    ui->bt_Login = Ref<LoginButton>(loginButton);
    auto* controller = GameObject::Create("LoginModalController")->AddComponent<LoginModalController>();
    controller->_uiLoginModal = Ref<UI_LoginModal>(ui);
    controller->graphics = Ref<GameObject>(graphics);
}
