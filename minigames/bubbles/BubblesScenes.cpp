/*
 * Builds the offline bubbles round and its tutorial overlay in code, as scene builders that
 * Register hands to the engine. BuildSinglePlayerScene reads the round config, creates the
 * manager, then the header, clock, points bar, hostess, bot and spawners, and links them through
 * Ref fields. Spawners get MakeSinglePlayerBubble as their template, so bubbles are made while the
 * round plays and not when it is built. The manager must exist before the spawners and the bot run
 * Start, where they look it up and subscribe to its events. BuildTutorialScene lays a card with a
 * countdown over the round.
 */
#include "foundation/ui/Palette.h"
#include "minigames/bubbles/BubblesScenes.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiFactory.h"
#include "minigames/bubbles/BubbleRoundConfig.h"
#include "minigames/bubbles/BubblesBotController.h"
#include "minigames/bubbles/BubblesHeaderUI.h"
#include "minigames/bubbles/HostessFigure.h"
#include "minigames/bubbles/SinglePlayerBubbleBehaviour.h"
#include "minigames/bubbles/SinglePlayerBubbleSpawner.h"
#include "minigames/bubbles/SingleplayerBubbleManager.h"
#include "minigames/bubbles/TutorialBubble.h"
#include "minigames/bubbles/WorldLabel.h"

using namespace engine;

namespace BubblesScenes {
namespace {

constexpr float BUBBLE_SIZE = 0.7f;   // world units at scale 1
constexpr float START_SCALE = 0.3f;   // a new bubble grows from here

// Names that do not load are dropped, so the result can be shorter than the input or empty. Order
// and repeats are kept, and a repeat weighs the bot's even pick: with one kind listed twice among
// three entries, it is chosen two times in three.
std::vector<BubblePtr> LoadKinds(const std::vector<std::string>& names) {
    std::vector<BubblePtr> out;
    for (auto& n : names)
        if (auto k = BubbleLibrary::LoadByName(n)) out.push_back(k);
    return out;
}

}  // namespace

GameObject* MakeSinglePlayerBubble(GameObject* parent) {
    GameObject* go = GameObject::Create("Bolha", parent);
    // Must stay below SCALE_MIN (0.5) of the behaviour, or some bubbles would shrink instead of
    // growing. The body starts 0.7 * 0.3 = 0.21 units wide and ends between 0.35 and 1.4.
    go->localScale = {START_SCALE, START_SCALE, 1};
    auto* body = go->AddComponent<Rigidbody2D>();
    body->SetBodyType(RigidbodyType2D::Kinematic);
    auto* col = go->AddComponent<CircleCollider2D>();
    // Collider and touch area share the drawn circle's radius, 0.7 / 2 = 0.35, so a bubble reacts
    // where it is seen. Change all three through BUBBLE_SIZE.
    col->radius = BUBBLE_SIZE / 2;
    col->isTrigger = true;
    auto* hit = go->AddComponent<CircleHitArea>();
    hit->radius = BUBBLE_SIZE / 2;

    GameObject* visual = GameObject::Create("Visual", go);
    auto* sprite = visual->AddComponent<SpriteRenderer>();
    sprite->shape = SpriteRenderer::Shape::Circle;
    sprite->size = {BUBBLE_SIZE, BUBBLE_SIZE};
    // Orders 10 to 14 stack body, shine, mark, pop and particles, each over the one before. The
    // hostess draws at 5, behind them all.
    sprite->sortingOrder = 10;
    GameObject* shine = GameObject::Create("Brilho", visual);
    shine->localPosition = {-0.13f, 0.13f, 0};
    auto* shineSprite = shine->AddComponent<SpriteRenderer>();
    shineSprite->shape = SpriteRenderer::Shape::Circle;
    shineSprite->size = {0.2f, 0.2f};
    shineSprite->color = Color{1, 1, 1, 0.45f};
    shineSprite->sortingOrder = 11;
    auto* icon = GameObject::Create("Marca", visual)->AddComponent<WorldLabel>();
    icon->size = 0.34f;
    icon->sortingOrder = 12;

    GameObject* pop = GameObject::Create("Pop", go);
    auto* popSprite = pop->AddComponent<SpriteRenderer>();
    popSprite->shape = SpriteRenderer::Shape::Circle;
    popSprite->size = {BUBBLE_SIZE * 1.25f, BUBBLE_SIZE * 1.25f};
    popSprite->sortingOrder = 13;
    // Inactive at first, because a new bubble has not burst yet.
    pop->SetActive(false);

    auto* particles = GameObject::Create("Particulas", go)->AddComponent<ParticleSystem>();
    particles->burstCount = 14;
    particles->startSpeed = 1.6f;
    particles->startSize = 0.1f;
    particles->lifetime = 0.6f;
    particles->sortingOrder = 14;

    GameObject* scoreGo = GameObject::Create("Pontos", go);
    scoreGo->localPosition = {0, 0.55f, 0};
    auto* score = scoreGo->AddComponent<WorldLabel>();
    score->size = 0.4f;
    score->visible = false;

    // Added last, once the parts it refers to exist.
    auto* b = go->AddComponent<SinglePlayerBubbleBehaviour>();
    b->_sprite = Ref<SpriteRenderer>(sprite);
    b->icon = Ref<WorldLabel>(icon);
    b->pop = Ref<GameObject>(pop);
    b->_particleSystem = Ref<ParticleSystem>(particles);
    b->collider = Ref<CircleCollider2D>(col);
    b->hitArea = Ref<CircleHitArea>(hit);
    b->scoreTxt = Ref<WorldLabel>(score);
    return go;
}

namespace {

// One side of the header: colour panel, name, total.
Text* SidePanel(GameObject* root, const char* name, Color panel, Color ink, float anchorX, BubblesHeaderUI* header,
                bool blue) {
    Image* bg = CreateImage(root, name, panel, {400, 220});
    bg->shape = ImageShape::Rounded;
    // The offset points inwards from the anchored edge: anchor 0 gives +30 and anchor 1 gives -30,
    // so both panels keep the same margin.
    RectTransform::Of(bg->gameObject())->Place({anchorX, 1}, {anchorX < 0.5f ? 30.f : -30.f, -30}, {400, 220});
    Text* who = CreateText(bg->gameObject(), "Nome", "", 40, ink, {380, 60});
    who->bold = true;
    who->wordWrap = false;
    who->autoSize = true;  // long bot names shrink instead of wrapping over the total
    who->fontSizeMin = 22;
    RectTransform::Of(who->gameObject())->Place({0.5f, 1}, {0, -14}, {380, 60});
    Text* total = CreateText(bg->gameObject(), "Pontos", "0", 110, ink, {380, 130});
    total->bold = true;
    RectTransform::Of(total->gameObject())->Place({0.5f, 0}, {0, 12}, {380, 130});
    (blue ? header->blueName : header->yellowName) = Ref<Text>(who);
    (blue ? header->blueScore : header->yellowScore) = Ref<Text>(total);
    return total;
}

}  // namespace

void BuildSinglePlayerScene() {
    // A missing asset becomes an empty JSON object, so FromJson still has an object to read.
    const auto cfg = BubbleRoundConfig::FromJson(Resources::LoadJson(ROUND_ASSET).value_or(nlohmann::json::object()),
                                                 ROUND_ASSET);

    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->SetTag("MainCamera");
    auto* cam = camGo->AddComponent<Camera>();
    cam->orthographicSize = 5;
    cam->backgroundColor = Color::FromRgb(0x16324F);

    // The round first: spawners and the bot find it when they start.
    GameObject* root = GameObject::Create("BubbleManager");
    auto* manager = root->AddComponent<SingleplayerBubbleManager>();
    manager->context = MatchContext::Shared();
    manager->Bubbles = LoadKinds(cfg.kinds);

    // Header: blue left, yellow right, the timer between them.
    Canvas* canvas = CreateCanvas("Canvas", 0);
    GameObject* ui = canvas->gameObject();
    auto* header = ui->AddComponent<BubblesHeaderUI>();
    // The returned total is not needed here, since SidePanel has already stored both labels in the
    // header.
    SidePanel(ui, "Azul", Keldrun::Palette::AZUL, Keldrun::Palette::TEXT, 0, header, true);
    SidePanel(ui, "Amarelo", Keldrun::Palette::AMARELO, Keldrun::Palette::TEXT_DARK, 1, header, false);
    Image* clock = CreateImage(ui, "Relogio", Keldrun::Palette::PANEL, {200, 200});
    clock->shape = ImageShape::Circle;
    RectTransform::Of(clock->gameObject())->Place({0.5f, 1}, {0, -40}, {200, 200});
    Image* fill = CreateImage(clock->gameObject(), "Preenchimento", Keldrun::Palette::RIGHT, {200, 200});
    fill->shape = ImageShape::Circle;
    fill->type = ImageType::Filled;
    fill->fillMethod = FillMethod::Radial360;
    fill->fillOrigin = 2;
    RectTransform::Of(fill->gameObject())->Stretch();
    // Covers the middle of the fill, so only a ring (200 - 160) / 2 = 20 units wide shows the time
    // left. It has to be created after the fill and before the label to lie between them.
    Image* face = CreateImage(clock->gameObject(), "Mostrador", Keldrun::Palette::PANEL, {160, 160});
    face->shape = ImageShape::Circle;
    // The text stands through the tutorial, until StartTimer writes the real starting value.
    Text* timerText = CreateText(clock->gameObject(), "Tempo", "30", 76, Keldrun::Palette::TEXT, {160, 100});
    timerText->bold = true;

    // Bottom: what to do, and the blue total as a bar.
    Text* hint = CreateText(ui, "Dica", "Estoure as bolhas <color=#7FB2FF><b>azuis</b></color>!", 50, Keldrun::Palette::TEXT, {1000, 80});
    RectTransform::Of(hint->gameObject())->Place({0.5f, 0}, {0, 165}, {1000, 80});
    Image* bar = CreateImage(ui, "Barra", Keldrun::Palette::PANEL, {900, 50});
    bar->shape = ImageShape::Rounded;
    bar->cornerRadius = 25;
    bar->outlineWidth = 3;
    bar->outlineColor = Keldrun::Palette::AZUL;
    RectTransform::Of(bar->gameObject())->Place({0.5f, 0}, {0, 80}, {900, 50});
    Image* barFill = CreateImage(bar->gameObject(), "Azul", Keldrun::Palette::AZUL, {900, 50});
    barFill->shape = ImageShape::Rounded;
    barFill->cornerRadius = 25;
    RectTransform::Of(barFill->gameObject())->Stretch();
    auto* slider = bar->gameObject()->AddComponent<Slider>();
    slider->minValue = 0;
    // Ties the full bar to the round's own points limit, so a change of POINTS_MAX needs no edit
    // here.
    slider->maxValue = float(BubbleManagerBase::POINTS_MAX);
    // The bar only displays the total; the player must not be able to drag it.
    slider->interactable = false;
    slider->fillRect = Ref<RectTransform>(RectTransform::Of(barFill->gameObject()));
    slider->SetValueWithoutNotify(0);

    // The links run both ways: the manager sets the names through the header, and the header
    // listens to the manager's ScoreChanged.
    manager->headerGameplay = Ref<BubblesHeaderUI>(header);
    header->round = Ref<BubbleManagerBase>(manager);
    manager->timerText = Ref<Text>(timerText);
    manager->timerFill = Ref<Image>(fill);
    manager->pointsSlider = Ref<Slider>(slider);

    // The hostess, shown with the tutorial.
    GameObject* girl = GameObject::Create("Apresentadora");
    girl->localPosition = {1.9f, -2.7f, 0};
    // Kept apart from the renderer because the manager uses each for its own purpose: it hides
    // this object when play starts, and sets the skin through the renderer.
    manager->girl = Ref<GameObject>(girl);
    manager->girlRenderer = Ref<HostessFigure>(girl->AddComponent<HostessFigure>());

    auto* bot = GameObject::Create("Bot")->AddComponent<BubblesBotController>();
    // The bot has its own list of kinds, separate from the ones the spawners draw from. If it ends
    // up empty the bot keeps waiting and touches nothing.
    bot->bubblesToTouch = LoadKinds(cfg.botKinds);
    bot->minTimeToWait = cfg.botMinTimeToWait;
    bot->maxTimeToWait = cfg.botMaxTimeToWait;
    manager->Bot = Ref<BubblesBotController>(bot);

    // Numbers the spawners from 1 and also tells, after the loop, whether there were any.
    int index = 0;
    for (auto at : cfg.spawners) {
        GameObject* s = GameObject::Create("Spawner " + std::to_string(++index));
        s->localPosition = {at.x, at.y, 0};
        // SpawnBubble reads this box to pick a random point; without it each bubble would appear
        // exactly at the spawner's position.
        auto* area = s->AddComponent<BoxCollider2D>();
        area->size = cfg.spawnBox;
        area->isTrigger = true;
        s->AddComponent<SinglePlayerBubbleSpawner>()->BubblePrefab = MakeSinglePlayerBubble;
    }
    // Only logged: the round still starts and runs its clock, but with no bubbles to touch.
    if (index == 0) Log::Error("[Bubbles] the round has no spawn areas");
}

void BuildTutorialScene() {
    // Order 40 puts the overlay above the round's canvas, which uses 0.
    Canvas* canvas = CreateCanvas("Tutorial", 40);
    GameObject* ui = canvas->gameObject();
    // Partly transparent, so the round stays visible behind the card.
    Image* dim = CreateImage(ui, "Fundo", Color{0, 0, 0, 0.55f});
    RectTransform::Of(dim->gameObject())->Stretch();
    Image* card = CreateImage(ui, "Cartao", Keldrun::Palette::PANEL, {940, 820});
    card->shape = ImageShape::Rounded;
    card->cornerRadius = 40;
    RectTransform::Of(card->gameObject())->Place({0.5f, 0.5f}, {0, 120}, {940, 820});
    Text* title = CreateText(card->gameObject(), "Titulo", "Prova das bolhas!", 72, Keldrun::Palette::AMARELO, {880, 110});
    title->bold = true;
    RectTransform::Of(title->gameObject())->Place({0.5f, 1}, {0, -80}, {880, 110});
    Text* rules = CreateText(card->gameObject(), "Regras",
                             "Toque nas bolhas <color=#7FB2FF><b>azuis</b></color> para marcar pontos.\n"
                             "Bolhas <color=#FFC81E><b>amarelas</b></color> são do oponente.\n"
                             "<color=#2DB84C><b>Verde</b></color>: 3 pontos. <color=#FF6FB5><b>★</b></color>: 5 pontos.\n"
                             "<b>⇄</b> troca as cores. <b>☠</b> tira 100 pontos!",
                             44, Keldrun::Palette::TEXT, {860, 400});
    RectTransform::Of(rules->gameObject())->Place({0.5f, 0.5f}, {0, 10}, {860, 400});
    // Matches the starting value of TutorialBubble's timer; change the two together.
    Text* count = CreateText(card->gameObject(), "Contagem", "10", 110, Keldrun::Palette::TEXT, {300, 140});
    count->bold = true;
    RectTransform::Of(count->gameObject())->Place({0.5f, 0}, {0, 100}, {300, 140});
    ui->AddComponent<TutorialBubble>()->timerTMP = Ref<Text>(count);
}

// Has to run before the round's manager starts: if the tutorial scene is not registered by then,
// the manager skips it and begins play at once.
void Register() {
    SceneManager::Register(SINGLE_PLAYER_SCENE, [](Scene&) { BuildSinglePlayerScene(); });
    SceneManager::Register(TUTORIAL_SCENE, [](Scene&) { BuildTutorialScene(); });
}

}  // namespace BubblesScenes
