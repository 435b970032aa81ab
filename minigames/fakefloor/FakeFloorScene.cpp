/*
 * Builds the whole fake-floor scene in code and wires its parts together. Tiles come first, then
 * the links between them, the level generator, the feet, the canvas with header and winner panels,
 * the bot, and last the round manager, which receives references to nearly all of them. Small view
 * components draw tiles and feet from their current state on each draw, so game code changes flags
 * and positions and never draws. After building, control passes to the components' own Awake,
 * Start and Update.
 */
#include "minigames/fakefloor/FakeFloorScene.h"
#include "minigames/fakefloor/FakeFloorHeader.h"

#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/ImagePixels.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "foundation/ui/Palette.h"
#include "match/avatars/MatchSides.h"
#include "match/state/SinglePlayerManager.h"
#include "minigames/fakefloor/FakeFloorBotController.h"
#include "minigames/fakefloor/Randomizer.h"
#include "minigames/fakefloor/SingleFakeFloorManager.h"

using engine::Color;
using engine::GameObject;
using engine::Painter;
using engine::Vec2;
using engine::Vec3;

// The list is built on the first call and shared by later ones, so the returned reference stays
// valid.
const std::vector<std::string>& FakeFloorLayout::LevelImages() {
    static const std::vector<std::string> images = {
        "minigames/fakefloor/level1.png", "minigames/fakefloor/level2.png", "minigames/fakefloor/level3.png"};
    return images;
}

namespace {

constexpr Color HIDDEN_COLOR = Color::FromRgb(0x3A4A5E);
constexpr Color OFFERED_COLOR = Color::FromRgb(0xDDE6EE);
constexpr Color HIGHLIGHT_COLOR = Color::FromRgb(0x2DB84C);
constexpr Color BROKEN_COLOR = Color::FromRgb(0x7A2A26);
constexpr Color FINISH_COLOR = Color::FromRgb(0xFFC81E);
constexpr Color BLUE_COLOR = Color::FromRgb(0x2F7BE0);
constexpr Color YELLOW_COLOR = Color::FromRgb(0xF2C318);
// Smaller than TILE_STEP (1.4), which leaves a gap of 0.2 between neighbouring tiles.
constexpr float TILE_SIZE = 1.2f;

// Draws a tile from its Tile component's flags. A breakable tile and a safe one get the same
// colour until the tile is broken, so the picture does not give the path away.
class TileView : public engine::Component, public engine::IWorldDrawable {
public:
    void DrawWorld(Painter& p) override {
        // MakeTile adds the Tile after this view, so it is looked up when drawing rather than kept
        // from the start.
        auto* t = GetComponent<Tile>();
        if (!t) return;
        Vec2 c = gameObject()->Position().xy();
        // The first matching state wins: broken hides everything else, and an offered finish tile
        // shows the offered colour instead of its own yellow.
        Color color = t->IsBroken() ? BROKEN_COLOR
                      : t->highlighted ? HIGHLIGHT_COLOR
                      : t->visible ? OFFERED_COLOR
                      : t->FinishTile() ? FINISH_COLOR
                                        : HIDDEN_COLOR;
        p.FillRect({c.x - TILE_SIZE / 2, c.y - TILE_SIZE / 2, TILE_SIZE, TILE_SIZE}, color);
    }
    int DrawLayer() const override { return FakeFloorLayout::DRAW_LAYER; }
};

// Draws a foot as a disc. Its radius of 0.38 gives a width of 0.76, so the 1.2 wide tile stays
// visible around it.
class FootView : public engine::Component, public engine::IWorldDrawable {
public:
    Color color;
    void DrawWorld(Painter& p) override { p.FillCircle(gameObject()->Position().xy(), 0.38f, color); }
    int DrawOrder() const override { return 2; }
    int DrawLayer() const override { return FakeFloorLayout::DRAW_LAYER; }
};

// The hit area has the same size as the drawn square, so a press in the gap between two tiles hits
// neither.
Tile* MakeTile(const std::string& name, Vec2 at, bool breakable) {
    auto* go = GameObject::Create(name);
    go->localPosition = Vec3(at);
    go->AddComponent<engine::BoxHitArea>()->size = {TILE_SIZE, TILE_SIZE};
    go->AddComponent<TileView>();
    auto* t = go->AddComponent<Tile>();
    t->isBreakable = breakable;
    return t;
}

// Adds a one-way step for both sides. Nothing links back, so a foot moves forward until it is
// returned to its start. Linking the same pair twice would list the target twice.
void Link(Tile* from, Tile* to) {
    for (TeamColor side : {TeamColor::Azul, TeamColor::Amarelo}) {
        TileInfo* info = nullptr;
        for (auto& i : from->adjacentTiles)
            if (i.color == side) info = &i;
        // The first link of a side creates its entry. The pointer is taken after push_back, which
        // may move the vector's elements, and the search runs anew for the next side.
        if (!info) {
            from->adjacentTiles.push_back({side, {}});
            info = &from->adjacentTiles.back();
        }
        info->Tiles.push_back(engine::Ref<Tile>(to));
    }
}

// A level picture as the generator reads it; a picture that cannot be read is left out.
std::optional<LevelImage> ReadLevel(const std::string& path) {
    std::string why;
    auto pixels = engine::ImagePixels::Load(path, &why);
    if (!pixels) {
        engine::Log::Error("[FakeFloor] level image " + why);
        return std::nullopt;
    }
    // The pixels are moved, not copied. Randomizer reads them with row 0 at the bottom.
    return LevelImage{pixels->width, pixels->height, std::move(pixels->pixels)};
}

// Creates a foot standing on its start point. startPoint is also where the foot returns after a
// false step.
Foot* MakeFoot(const std::string& name, TeamColor side, Vec3 start, Color color) {
    auto* go = GameObject::Create(name);
    go->AddComponent<FootView>()->color = color;
    auto* foot = go->AddComponent<Foot>();
    foot->color = side;
    foot->startPoint = start;
    // Set here as well as in Foot::Awake, so the position does not depend on startPoint being
    // known when Awake runs.
    go->localPosition = start;
    return foot;
}

// Makes one side's winner panel, filled in by the manager's EndGame through Victory::Initialize.
Victory* MakePanel(GameObject* canvas, const std::string& name, Color color) {
    auto* panel = engine::CreateImage(canvas, name, color, {900, 300});
    panel->shape = engine::ImageShape::Rounded;
    // The winner's avatar on the left, the message beside it.
    auto* avatarGo = engine::CreateUiObject("Avatar", panel->gameObject());
    auto* avatarRt = engine::RectTransform::Of(avatarGo);
    avatarRt->SetSize({260, 260});
    // Measured from the centre of the 900 wide panel, the avatar spans -430 to -170 and the
    // message -150 to 430: a 20 unit margin at both edges and 20 between them.
    avatarRt->SetAnchoredPosition({-300, 0});
    auto* avatar = avatarGo->AddComponent<engine::RawImage>();
    auto* text = engine::CreateText(panel->gameObject(), "Message", "", 64, Keldrun::Palette::TEXT, {580, 260});
    text->bold = true;
    engine::RectTransform::Of(text->gameObject())->SetAnchoredPosition({140, 0});
    auto* v = panel->gameObject()->AddComponent<Victory>();
    v->message = engine::Ref<engine::Text>(text);
    v->rawAvatar = engine::Ref<engine::RawImage>(avatar);
    // Both panels start inactive; EndGame initializes the winner's panel and leaves the other
    // alone.
    panel->gameObject()->SetActive(false);
    return v;
}

}  // namespace

void BuildFakeFloorScene() {
    // Started on its own (development, headless pictures) there is no match yet: make one.
    if (!SinglePlayerManager::Info) SinglePlayerManager::Initialize();
    // The winner panels show the sides' avatars.
    MatchSides::EnsureSinglePlayer();
    auto* camGo = GameObject::Create("Main Camera");
    camGo->SetTag("MainCamera");
    camGo->localPosition = FakeFloorLayout::CAMERA;
    auto* cam = camGo->AddComponent<engine::Camera>();
    cam->orthographicSize = FakeFloorLayout::CAMERA_SIZE;
    cam->backgroundColor = Color::FromRgb(0x16202C);

    // The match's turn keeper first: it stores each new turn before the round reads it.
    auto* root = GameObject::Create("FakeFloor");
    root->AddComponent<SinglePlayerManager>();

    std::vector<TilePathWorld*> paths;
    // Centres the columns on x = 0: with 5 paths, -4 / 2 * 1.4 = -2.8, so the paths stand at -2.8,
    // -1.4, 0, 1.4 and 2.8.
    const float left = -float(FakeFloorLayout::PATHS - 1) / 2 * FakeFloorLayout::TILE_STEP;
    for (int p = 0; p < FakeFloorLayout::PATHS; ++p) {
        auto* path = GameObject::Create("Path" + std::to_string(p))->AddComponent<TilePathWorld>();
        path->teams = {TeamColor::Azul, TeamColor::Amarelo};
        for (int y = 0; y < FakeFloorLayout::DEPTH; ++y) {
            Vec2 at{left + float(p) * FakeFloorLayout::TILE_STEP, FakeFloorLayout::FIRST_ROW_Y + float(y) * FakeFloorLayout::TILE_STEP};
            // Every path tile begins breakable. Randomizer later clears the flag on the safe ones,
            // so with no readable level the whole board stays breakable.
            path->buttons.push_back(engine::Ref<Tile>(MakeTile("Tile" + std::to_string(p) + "_" + std::to_string(y), at, true)));
        }
        path->Initialize(p);
        paths.push_back(path);
    }
    // One step below the first row: -3.2 - 1.4 = -4.6. The rows run from -3.2 to 2.4, and the
    // finish stands at 3.8.
    const float bottom = FakeFloorLayout::FIRST_ROW_Y - FakeFloorLayout::TILE_STEP;
    Tile* blueStart = MakeTile("BlueStart", {-FakeFloorLayout::TILE_STEP, bottom}, false);
    Tile* yellowStart = MakeTile("YellowStart", {FakeFloorLayout::TILE_STEP, bottom}, false);
    Tile* finish = MakeTile("Finish", {0, FakeFloorLayout::FIRST_ROW_Y + float(FakeFloorLayout::DEPTH) * FakeFloorLayout::TILE_STEP}, false);
    finish->finishTile = true;
    // A separate pass, because a tile also links to path p + 1, which did not exist yet while path
    // p was being made.
    for (int p = 0; p < FakeFloorLayout::PATHS; ++p) {
        Link(blueStart, paths[size_t(p)]->buttons[0].Get());
        Link(yellowStart, paths[size_t(p)]->buttons[0].Get());
        for (int y = 0; y < FakeFloorLayout::DEPTH; ++y) {
            Tile* t = paths[size_t(p)]->buttons[size_t(y)].Get();
            // The last row has no next depth; its one target is the finish.
            if (y + 1 == FakeFloorLayout::DEPTH) {
                Link(t, finish);
                continue;
            }
            // The bounds test trims the edges: path 0 leads to paths 0 and 1, path 2 to paths 1, 2
            // and 3.
            for (int q = p - 1; q <= p + 1; ++q)
                if (q >= 0 && q < FakeFloorLayout::PATHS) Link(t, paths[size_t(q)]->buttons[size_t(y + 1)].Get());
        }
    }

    auto* randomizer = root->AddComponent<Randomizer>();
    // Pairs each path with the colour that names it in the level pictures; a changed order here
    // would move the safe tiles to other paths.
    for (int p = 0; p < FakeFloorLayout::PATHS; ++p)
        randomizer->tiles.push_back({engine::Ref<TilePathWorld>(paths[size_t(p)]), FakeFloorLayout::PATH_COLORS[p]});
    // Level indices count the pictures that were read. If the second file fails, index 1 is the
    // third picture.
    for (auto& path : FakeFloorLayout::LevelImages())
        if (auto level = ReadLevel(path)) randomizer->sprites.push_back(std::move(*level));

    Foot* blueFoot = MakeFoot("BlueFoot", TeamColor::Azul, blueStart->gameObject()->localPosition, BLUE_COLOR);
    Foot* yellowFoot = MakeFoot("YellowFoot", TeamColor::Amarelo, yellowStart->gameObject()->localPosition, YELLOW_COLOR);

    auto* canvas = engine::CreateCanvas("FakeFloorCanvas", 400);
    auto* title = engine::CreateText(canvas->gameObject(), "Title", "Jogo do caminho!", 84, Keldrun::Palette::AMARELO, {1000, 120});
    title->bold = true;
    engine::RectTransform::Of(title->gameObject())->SetAnchoredPosition({0, 820});
    // The text stands in until the first countdown tick, which also shows 10.
    auto* timerText = engine::CreateText(canvas->gameObject(), "Timer", "10 s", 90, Keldrun::Palette::TEXT, {600, 130});
    engine::RectTransform::Of(timerText->gameObject())->SetAnchoredPosition({0, 690});
    auto* timerLabel = timerText->gameObject()->AddComponent<FakeFloorHeader>();
    timerLabel->timer = engine::Ref<engine::Text>(timerText);
    auto* blueScore = engine::CreateText(canvas->gameObject(), "BlueScore", "Azul 0", 56, BLUE_COLOR, {420, 90});
    blueScore->bold = true;
    engine::RectTransform::Of(blueScore->gameObject())->SetAnchoredPosition({-320, 690});
    auto* yellowScore = engine::CreateText(canvas->gameObject(), "YellowScore", "Amarelo 0", 56, YELLOW_COLOR, {420, 90});
    yellowScore->bold = true;
    engine::RectTransform::Of(yellowScore->gameObject())->SetAnchoredPosition({320, 690});
    timerLabel->blueScore = engine::Ref<engine::Text>(blueScore);
    timerLabel->yellowScore = engine::Ref<engine::Text>(yellowScore);
    Victory* bluePanel = MakePanel(canvas->gameObject(), "VictoryBlue", BLUE_COLOR);
    Victory* yellowPanel = MakePanel(canvas->gameObject(), "VictoryYellow", YELLOW_COLOR);

    // The bot has no side or behaviour yet; the manager's Start supplies both through
    // InitializeBot before it opens the first turn.
    auto* bot = GameObject::Create("Bot")->AddComponent<FakeFloorBotController>();

    auto* manager = root->AddComponent<SingleFakeFloorManager>();
    for (auto* p : paths) manager->paths.push_back(engine::Ref<TilePathWorld>(p));
    manager->blueTeamInitial = engine::Ref<Tile>(blueStart);
    manager->yellowTeamInitial = engine::Ref<Tile>(yellowStart);
    manager->blueFoot = engine::Ref<Foot>(blueFoot);
    manager->yellowFoot = engine::Ref<Foot>(yellowFoot);
    manager->victoryPanelBlue = engine::Ref<Victory>(bluePanel);
    manager->victoryPanelYellow = engine::Ref<Victory>(yellowPanel);
    // Stored as a plain Component; the manager finds the timer interface and the score header in
    // it by dynamic_cast, so another header type can stand here.
    manager->header = engine::Ref<engine::Component>(timerLabel);
    manager->Bot = engine::Ref<FakeFloorBotController>(bot);
}
