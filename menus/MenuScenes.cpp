/*
 * Builds the menu scenes in code and registers each builder under its scene name. Small helpers
 * make labels, bars, tabs and page canvases; the builders place them and then hand references to
 * the UI components and controllers. The main menu scene holds only the background, the bars and
 * the controller, while pages are scenes of their own, loaded between those two layers. Positions
 * are offsets from the parent's centre in a layout 1080 wide and 1920 high.
 */
#include "menus/MenuScenes.h"

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "foundation/ads/AdManager.h"
#include "foundation/modal/ModalManager.h"
#include "foundation/modal/ModalScenes.h"
#include "foundation/scenes/SceneNames.h"
#include "foundation/sound/SoundManagerStruct.h"
#include "foundation/ui/Palette.h"
#include "foundation/ui/SelectTabMenu.h"
#include "backend/avatar/AvatarManager.h"
#include "menus/HeaderUI.h"
#include "menus/MainMenu.h"
#include "menus/PlayMenuController.h"

using engine::RectTransform;
using Keldrun::Palette;

namespace MenuScenes {

namespace {
constexpr float BAR_HEIGHT = 200;
// Page canvases use order 0, so the background at -100 lies behind them and the bars at 100 lie in
// front.
constexpr int MENU_BACK_ORDER = -100;
constexpr int MENU_BARS_ORDER = 100;
// Both arrays are indexed by tab id, in the order Friends, Ranking, Play, Avatar, Store.
// MainMenuUI::Initialize passes the same ids to the selection group, so a change of order must be
// made in all these places.
constexpr const char* TAB_NAMES[5] = {"Amigos", "Ranking", "Jogar", "Avatar", "Loja"};
constexpr const char* TAB_OBJECTS[5] = {"TabFriends", "TabRanking", "TabPlay", "TabAvatar", "TabStore"};

engine::Text* Label(engine::GameObject* parent, const char* name, const std::string& text, float size, engine::Vec2 box,
                    engine::Vec2 at, engine::Color color = Palette::TEXT) {
    auto* t = engine::CreateText(parent, name, "", size, color, box);
    t->SetPlainText(text);
    RectTransform::Of(t->gameObject())->SetAnchoredPosition(at);
    return t;
}

// The y is that of the bar's centre, not of its edge.
engine::Image* Bar(engine::GameObject* parent, const char* name, float y) {
    auto* bar = engine::CreateImage(parent, name, Palette::AZUL_DARK, {1080, BAR_HEIGHT});
    RectTransform::Of(bar->gameObject())->SetAnchoredPosition({0, y});
    return bar;
}

// A tab: a highlight behind it, an icon that lifts and its name.
engine::Button* Tab(engine::GameObject* footer, int id) {
    auto* button = engine::CreateButton(footer, TAB_OBJECTS[id], "", Palette::AZUL_DARK, {212, 180});
    // Five tabs, 216 apart, centred on the footer: id 0 sits at -432, id 2 at 0 and id 4 at 432.
    // At 212 wide they leave gaps of 4, and the outer edges fall at 538, just inside the half
    // width of 540.
    RectTransform::Of(button->gameObject())->SetAnchoredPosition({-432.f + 216.f * float(id), 0});
    auto* highlight = engine::CreateImage(button->gameObject(), "Selected", Palette::AMARELO, {200, 12});
    RectTransform::Of(highlight->gameObject())->SetAnchoredPosition({0, -78});
    // Tab 2, the play tab, gets the accent colour for its icon.
    auto* icon = engine::CreateImage(button->gameObject(), "Icon", id == 2 ? Palette::AMARELO : Palette::AZUL, {64, 64});
    icon->shape = engine::ImageShape::Circle;
    RectTransform::Of(icon->gameObject())->SetAnchoredPosition({0, 26});
    Label(button->gameObject(), "Name", TAB_NAMES[id], 34, {210, 60}, {0, -38});
    auto* select = button->gameObject()->AddComponent<Keldrun::SelectTabMenu>();
    // This id has to agree with the one the button's listener passes to Select.
    select->Id = id;
    select->BackgroundActive = engine::Ref<engine::GameObject>(highlight->gameObject());
    select->RectIcon = engine::Ref<RectTransform>(RectTransform::Of(icon->gameObject()));
    return button;
}

engine::GameObject* PageCanvas(const char* name, const char* title) {
    auto* canvas = engine::CreateCanvas(name, 0);
    auto* root = canvas->gameObject();
    Label(root, "Title", title, 72, {900, 120}, {0, 620})->bold = true;
    return root;
}
}  // namespace

void BuildMainMenu() {
    auto* back = engine::CreateCanvas("MainMenuBackground", MENU_BACK_ORDER);
    auto* bg = engine::CreateImage(back->gameObject(), "Background", Palette::BACKGROUND);
    RectTransform::Of(bg->gameObject())->Stretch();

    auto* canvas = engine::CreateCanvas("MainMenuCanvas", MENU_BARS_ORDER);
    auto* root = canvas->gameObject();
    auto* ui = root->AddComponent<MainMenuUI>();

    // The centre is at 960 - 100 = 860, which puts the bar's upper edge on the top of the layout.
    auto* header = Bar(root, "Header", 960 - BAR_HEIGHT / 2);
    auto* headerUi = header->gameObject()->AddComponent<HeaderUI>();
    auto* coin = engine::CreateImage(header->gameObject(), "CoinIcon", Palette::AMARELO, {84, 84});
    coin->shape = engine::ImageShape::Circle;
    RectTransform::Of(coin->gameObject())->SetAnchoredPosition({-440, 0});
    auto* coins = Label(header->gameObject(), "Coins", "0000", 60, {260, 100}, {-270, 0}, Palette::AMARELO);
    coins->bold = true;
    auto* settings = engine::CreateButton(header->gameObject(), "ButtonSettings", "Ajustes", Palette::AZUL, {240, 130});
    RectTransform::Of(settings->gameObject())->SetAnchoredPosition({390, 0});
    headerUi->btnSettings = engine::Ref<engine::Button>(settings);
    headerUi->txtCoins = engine::Ref<engine::Text>(coins);
    headerUi->transformIconCoin = engine::Ref<RectTransform>(RectTransform::Of(coin->gameObject()));

    // The footer's area keeps it above a banner; the footer itself slides in and out.
    auto* area = engine::GameObject::Create("FooterArea", root);
    auto* areaRt = area->AddComponent<RectTransform>();
    areaRt->sizeDelta = {1080, BAR_HEIGHT};
    // The mirror of the header: the centre at -860 puts the lower edge at -960.
    areaRt->SetAnchoredPosition({0, -960 + BAR_HEIGHT / 2});
    area->AddComponent<BannerSafeArea>();
    // Because the footer sits at 0 inside its area, MainMenuUI records 0 as its resting place and
    // slides it in from -220, wherever the area itself has been moved.
    auto* footer = Bar(area, "Footer", 0);
    auto* group = footer->gameObject()->AddComponent<Keldrun::SelectableGroup>();
    engine::Button* tabs[5];
    // Tabs join the group in id order, so a tab's place in the list equals its id.
    for (int id = 0; id < 5; ++id) {
        tabs[id] = Tab(footer->gameObject(), id);
        group->_imagesToSelect.emplace_back(tabs[id]->gameObject());
    }

    ui->header = engine::Ref<RectTransform>(RectTransform::Of(header->gameObject()));
    ui->footer = engine::Ref<RectTransform>(RectTransform::Of(footer->gameObject()));
    ui->buttonFriends = engine::Ref<engine::Button>(tabs[0]);
    ui->buttonRanking = engine::Ref<engine::Button>(tabs[1]);
    ui->buttonPlay = engine::Ref<engine::Button>(tabs[2]);
    ui->buttonAvatar = engine::Ref<engine::Button>(tabs[3]);
    ui->buttonStore = engine::Ref<engine::Button>(tabs[4]);
    ui->selectionGroup = engine::Ref<Keldrun::SelectableGroup>(group);

    auto* menu = engine::GameObject::Create("MainMenu")->AddComponent<MainMenu>();
    menu->mainMenuUI = engine::Ref<MainMenuUI>(ui);
    // MainMenu::Start presses this tab by code, which makes Play the first page.
    menu->defaultTab = engine::Ref<engine::Button>(tabs[2]);  // play
    Keldrun::SoundManagerStruct::PlayMusic("Music_Menu");
}

void BuildPlayMenu() {
    auto* root = PageCanvas(PlayMenuController::SCENE_NAME, "Jogar");
    auto* ui = root->AddComponent<PlayMenuUI>();
    // The avatar group: both sides' views with their names; it grows to 1.75.
    auto* group = engine::GameObject::Create("Avatars", root);
    auto* groupRt = group->AddComponent<RectTransform>();
    // The group must still fit when grown: 560 wide times 1.75 is 980, within the 1080 of the
    // layout.
    groupRt->sizeDelta = {560, 300};
    groupRt->SetAnchoredPosition({0, 120});
    // One canvas group over both views lets a single tween fade them together.
    auto* fade = group->AddComponent<engine::CanvasGroup>();
    // The views carry the avatars' names (the page turns them on).
    auto* avatars = AvatarManager::Ensure();
    // The primary view goes on the left and the secondary on the right. At 260 wide and 140 off
    // centre they cover -270 to -10 and 10 to 270, leaving a gap of 20.
    for (int i = 0; i < 2; ++i) {
        auto* view = engine::GameObject::Create(i == 0 ? "PrimaryAvatar" : "SecondaryAvatar", group);
        auto* rt = view->AddComponent<RectTransform>();
        rt->sizeDelta = {260, 260};
        rt->SetAnchoredPosition({i == 0 ? -140.f : 140.f, 0});
        auto* raw = view->AddComponent<engine::RawImage>();
        raw->texture = i == 0 ? avatars->GetPrimaryAvatar() : avatars->GetSecondaryAvatar();
    }
    auto* play = engine::CreateButton(root, "Bt_Jogar", "Jogar", Palette::RIGHT, {640, 180});
    // The button reaches down to -560, well above the footer's upper edge at -760.
    RectTransform::Of(play->gameObject())->SetAnchoredPosition({0, -470});
    ui->avatar = engine::Ref<RectTransform>(groupRt);
    ui->avatarGroup = engine::Ref<engine::CanvasGroup>(fade);
    ui->playBtn = engine::Ref<RectTransform>(RectTransform::Of(play->gameObject()));
    ui->buttonPlayGame = engine::Ref<engine::Button>(play);
    // The controller starts the page's UI through this reference; without it, its Start would set
    // no callback and run no entrance.
    root->AddComponent<PlayMenuController>()->playMenuUI = engine::Ref<PlayMenuUI>(ui);
}

// The scene name also names the canvas. The card spans -470 to 430, which keeps it clear of the
// title's box, whose lower edge is at 560.
void BuildPageFrame(const char* sceneName, const char* title) {
    auto* root = PageCanvas(sceneName, title);
    auto* card = engine::CreateImage(root, "Card", Palette::PANEL, {900, 900});
    card->shape = engine::ImageShape::Rounded;
    RectTransform::Of(card->gameObject())->SetAnchoredPosition({0, -20});
    Label(card->gameObject(), "Soon", "Em breve", 56, {800, 100}, {0, 0});
}

void BuildSettingsPopUp() {
    auto p = Keldrun::BuildPopUpScene("Configurações");
    auto* close = engine::CreateButton(p.panel->gameObject(), "ButtonClose", "Fechar", Palette::AZUL, {400, 150});
    // Closes by the same scene name that RegisterMenuScenes registers this pop-up under.
    close->onClick.AddAuthoredListener([] { Keldrun::ModalManager::CloseModal(Keldrun::SceneName::PopUp_Settings); });
}

// Registration only stores the builders; nothing is built here. The page names must match those
// MainMenu::Awake gives its displayers, or a tab would ask for a scene that has no builder.
void RegisterMenuScenes() {
    auto reg = [](const std::string& name, std::function<void()> build) {
        // The builder is captured by value because the parameter is gone once reg returns. The
        // wrapper drops the Scene argument, which these builders do not need.
        engine::SceneManager::Register(name, [build](engine::Scene&) { build(); });
    };
    reg(MainMenu::SCENE_NAME, BuildMainMenu);
    reg(PlayMenuController::SCENE_NAME, BuildPlayMenu);
    // The four plain pages share one builder, so a lambda supplies each one's name and title.
    reg("Friends", [] { BuildPageFrame("Friends", "Amigos"); });
    reg("Ranking", [] { BuildPageFrame("Ranking", "Ranking"); });
    reg("Avatar", [] { BuildPageFrame("Avatar", "Avatar"); });
    reg("Store", [] { BuildPageFrame("Store", "Loja"); });
    reg(Keldrun::SceneNames::Of(Keldrun::SceneName::PopUp_Settings), BuildSettingsPopUp);
}

}  // namespace MenuScenes
