/*
 * Builds the two end screens in code: canvases, pictures, texts and buttons, then the references
 * the controllers work with. The builders only lay out and connect; outcome, names, points and
 * coins are filled in later by the controllers and the view. In the full screen both sides come
 * from one helper, which returns the pieces to be handed out. References must be in place before a
 * controller's Start runs, because Start skips empty ones without a message and the matching
 * button or text would stay dead.
 */
#include "match/endgame/EndGameScenes.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "foundation/scenes/BG.h"
#include "foundation/ui/Palette.h"
#include "match/endgame/EndGameController.h"
#include "match/endgame/EndGameRageController.h"
#include "match/endgame/EndGameUI.h"

using engine::Color;
using engine::RectTransform;
using Keldrun::Palette;

namespace {
constexpr Color BLUE_LIGHT = Color::FromRgb(0xBFD6FF);
constexpr Color YELLOW_LIGHT = Color::FromRgb(0xFFF0B8);
// Shared by the coin boxes and the bonus button, so the coins look the same in both places.
constexpr Color COIN = Color::FromRgb(0xFFB000);

// Places the object and hands back its RectTransform, so a caller can store it in the same
// statement. The overload below does the same for a bare GameObject.
RectTransform* At(engine::Component* c, engine::Vec2 p) {
    auto* rt = RectTransform::Of(c->gameObject());
    rt->SetAnchoredPosition(p);
    return rt;
}
RectTransform* At(engine::GameObject* go, engine::Vec2 p) {
    auto* rt = RectTransform::Of(go);
    rt->SetAnchoredPosition(p);
    return rt;
}

// A side's column: the winner mark, the avatar in its frame, the points and the coin box.
struct Side {
    // The positions of the pieces are relative to this root, so moving it moves the whole column.
    RectTransform* root;
    engine::GameObject* mark;
    engine::Text* score;
    engine::GameObject* coinHolder;
    engine::Text* coins;
    MatchMakingAvatar* slot;
};
Side BuildSide(engine::GameObject* parent, const char* name, TeamColor team, Color main, Color light) {
    Side s{};
    auto* root = engine::CreateUiObject(name, parent);
    s.root = RectTransform::Of(root);
    s.root->sizeDelta = {460, 820};
    // The columns' centres are 520 apart and each is 460 wide, which leaves 60 free between them.
    s.root->SetAnchoredPosition({team == TeamColor::Azul ? -260.f : 260.f, 120});

    auto* mark = engine::CreateImage(root, "Victory", Palette::RIGHT, {360, 90});
    mark->shape = engine::ImageShape::Rounded;
    At(mark, {0, 360});
    auto* markText = engine::CreateText(mark->gameObject(), "Text", "", 54, Palette::TEXT, {340, 80});
    markText->SetPlainText("VENCEDOR!");
    markText->bold = true;
    s.mark = mark->gameObject();

    // The coloured disc shows only as a ring around the lighter fill: (420 - 384) / 2 = 18 units
    // wide.
    auto* frame = engine::CreateImage(root, "Frame", main, {420, 420});
    frame->shape = engine::ImageShape::Circle;
    At(frame, {0, 90});
    auto* fill = engine::CreateImage(frame->gameObject(), "Fill", light, {384, 384});
    fill->shape = engine::ImageShape::Circle;
    auto* rawGo = engine::CreateUiObject("Avatar", frame->gameObject());
    RectTransform::Of(rawGo)->sizeDelta = {380, 380};
    auto* raw = rawGo->AddComponent<engine::RawImage>();
    raw->color = Color(1, 1, 1, 1);
    auto* nick = engine::CreateText(root, "Name", "", 44, Palette::TEXT, {440, 70});
    At(nick, {0, -160});
    // The slot component sits on the frame and gets its picture and name text here;
    // EndGameController::Start later calls InitializeAvatar on it with the player's render and
    // nickname.
    s.slot = frame->gameObject()->AddComponent<MatchMakingAvatar>();
    s.slot->avatar = raw;
    s.slot->txtName = nick;
    s.slot->characterHolder = frame->gameObject();
    // EndGameController picks the blue or yellow player by this value, so a wrong colour here
    // would swap the avatars.
    s.slot->teamColor = team;

    s.score = engine::CreateText(root, "Score", "", 80, main, {440, 110});
    s.score->bold = true;
    At(s.score, {0, -250});

    auto* holder = engine::CreateImage(root, "CoinHolder", Palette::PANEL, {340, 110});
    holder->shape = engine::ImageShape::Rounded;
    At(holder, {0, -370});
    auto* coin = engine::CreateImage(holder->gameObject(), "Coin", COIN, {70, 70});
    coin->shape = engine::ImageShape::Circle;
    // With centred pivots the coin covers x from -140 to -70 and the amount from -60 to 140, so
    // they stay 10 apart inside the 340-wide box.
    At(coin, {-105, 0});
    s.coins = engine::CreateText(holder->gameObject(), "Coins", "", 60, Palette::AMARELO, {200, 90});
    s.coins->bold = true;
    At(s.coins, {40, 0});
    s.coinHolder = holder->gameObject();
    return s;
}

RectTransform* BuildLight(engine::GameObject* parent, const char* name, float x) {
    auto* light = engine::CreateImage(parent, name, Color(1.f, 0.93f, 0.55f, 0.25f), {560, 560});
    // 210 is the column's 120 plus the frame's 90, so the light is centred behind the avatar and,
    // at 560 against 420, stands out 70 on each side. Moving the column or the frame means
    // changing this too.
    auto* rt = At(light, {x, 210});
    return rt;
}
}  // namespace

void BuildEndGameScene() {
    // The curtain closes over the last round and stays as the screen's background; both sit
    // above the match's screens and below dialogs (3000) and toasts.
    auto* curtainCanvas = engine::CreateCanvas("EndGameCurtain", 1500);
    auto* curtain = Keldrun::BG::Create(curtainCanvas->gameObject(), Palette::AZUL_DARK, Palette::AMARELO_DARK);
    curtain->SetToOpenPos();

    // Sorted above the curtain's 1500, so texts and buttons stay visible once it has closed.
    auto* canvas = engine::CreateCanvas("EndGame", 1600);
    auto* root = canvas->gameObject();
    auto* ui = root->AddComponent<EndGameUI>();
    auto* controller = root->AddComponent<EndGameController>();
    // The controller passes its results to the view through this reference; without it the screen
    // gets no totals, coins or offer.
    controller->endGameUI = ui;

    // Lights first, so they sit behind the characters.
    ui->victoryLightBlue = BuildLight(root, "VictoryLightBlue", -260);
    ui->victoryLightYellow = BuildLight(root, "VictoryLightYellow", 260);

    auto* logo = engine::CreateText(root, "Logo", "", 150, Palette::TEXT, {1600, 220});
    logo->SetPlainText("Fim de jogo!");
    logo->bold = true;
    ui->logo = At(logo, {0, 760});
    auto* points = engine::CreateText(root, "ScoreToGrant", "", 48, Palette::TEXT, {600, 70});
    At(points, {0, 630});
    // Filled by the controller with the local player's points; it stays blank when there is no
    // record.
    controller->txtScoreToGrant = points;

    Side blue = BuildSide(root, "CharBlue", TeamColor::Azul, Palette::AZUL, BLUE_LIGHT);
    Side yellow = BuildSide(root, "CharYellow", TeamColor::Amarelo, Palette::AMARELO, YELLOW_LIGHT);
    // The view gets the whole columns as well as their single parts, so it can handle a side as
    // one piece.
    ui->charBlue = blue.root;
    ui->charYellow = yellow.root;
    ui->victoryBlue = blue.mark;
    ui->victoryYellow = yellow.mark;
    ui->scoreTxtBlue = blue.score;
    ui->scoreTxtYellow = yellow.score;
    ui->coinHolderBlue = blue.coinHolder;
    ui->coinHolderYellow = yellow.coinHolder;
    ui->coinTxtBlue = blue.coins;
    ui->coinTxtYellow = yellow.coins;
    controller->avatars = {blue.slot, yellow.slot};

    auto* prize = engine::CreateButton(root, "BtnDoublePrize", "", Palette::RIGHT, {760, 200});
    ui->prizeBtn = At(prize, {0, -560});
    // The button is created with an empty label, and its child "Text" is then looked up to be
    // resized and moved. If no such child is found, the button just stays without this caption.
    if (auto* label = prize->gameObject()->FindDeep("Text")) {
        auto* t = label->GetComponent<engine::Text>();
        t->SetPlainText("Assista e ganhe");
        t->fontSize = 40;
        RectTransform::Of(label)->sizeDelta = {360, 100};
        // Label, amount and coin share the 760-wide button: with centred pivots they cover -350 to
        // 10, 40 to 260 and 265 to 335. A longer caption or a wider amount has to respect these
        // gaps.
        At(label, {-170, 0});
    }
    auto* prizeCoin = engine::CreateImage(prize->gameObject(), "Coin", COIN, {70, 70});
    prizeCoin->shape = engine::ImageShape::Circle;
    At(prizeCoin, {300, 0});
    auto* bonus = engine::CreateText(prize->gameObject(), "BonusPrize", "", 64, Palette::TEXT, {220, 100});
    bonus->bold = true;
    At(bonus, {150, 0});
    ui->bonusPrize = bonus;
    auto* shine = engine::CreateImage(prize->gameObject(), "Shine", Color(1, 1, 1, 0.25f), {40, 180});
    // Starts far to the left of the button, whose half width is 380, so the stripe does not lie
    // over it at first.
    ui->btnShinning = At(shine, {-1200, 0});
    controller->btnDoublePrize = prize;

    auto* exit = engine::CreateButton(root, "BtnMainMenu", "Voltar ao menu", Palette::PANEL, {760, 160});
    // With centred pivots the top edge is at -690 and the bonus button's lower edge at -660, so 30
    // units stay free between them.
    ui->exitBtn = At(exit, {0, -770});
    controller->btnMainMenu = exit;
}

void BuildEndGameRageQuitScene() {
    auto* canvas = engine::CreateCanvas("EndGameRageQuit", 0);
    auto* root = canvas->gameObject();
    auto* bg = engine::CreateImage(root, "Background", Palette::BACKGROUND);
    // This screen has no curtain, so a background stretched over its parent fills the canvas
    // behind everything else.
    RectTransform::Of(bg->gameObject())->Stretch();
    auto* controller = root->AddComponent<EndGameRageController>();
    // Start looks up the tint of the character's ring here by side; a side without an entry would
    // leave the ring's colour as built.
    controller->holderSprites = {{TeamColor::Azul, Palette::AZUL}, {TeamColor::Amarelo, Palette::AMARELO}};

    auto* victory = engine::CreateText(root, "Victory", "", 120, Palette::RIGHT, {1000, 180});
    victory->SetPlainText("Vitória!");
    victory->bold = true;
    At(victory, {0, 640});
    // The note is a child of the headline, so switching the headline off hides both. The defeat
    // pair below is built the same way.
    auto* victoryNote = engine::CreateText(victory->gameObject(), "Note", "", 50, Palette::TEXT, {1000, 80});
    victoryNote->SetPlainText("O adversário abandonou a partida.");
    At(victoryNote, {0, -120});
    auto* defeat = engine::CreateText(root, "Defeat", "", 120, Palette::WRONG, {1000, 180});
    defeat->SetPlainText("Derrota!");
    defeat->bold = true;
    // The same place as the victory headline: Start shows one of the two and hides the other, so
    // they do not overlap on screen.
    At(defeat, {0, 640});
    auto* defeatNote = engine::CreateText(defeat->gameObject(), "Note", "", 50, Palette::TEXT, {1000, 80});
    defeatNote->SetPlainText("A partida terminou antes da hora.");
    At(defeatNote, {0, -120});
    controller->victory = victory->gameObject();
    controller->defeat = defeat->gameObject();

    auto* holder = engine::CreateImage(root, "CharacterHolder", Palette::AZUL, {560, 560});
    holder->shape = engine::ImageShape::Circle;
    At(holder, {0, 80});
    // Covers all but a ring of (560 - 510) / 2 = 25 units, which is where the holder's tint shows.
    auto* fill = engine::CreateImage(holder->gameObject(), "Fill", Palette::PANEL, {510, 510});
    fill->shape = engine::ImageShape::Circle;
    auto* rawGo = engine::CreateUiObject("Character", holder->gameObject());
    RectTransform::Of(rawGo)->sizeDelta = {500, 500};
    auto* raw = rawGo->AddComponent<engine::RawImage>();
    raw->color = Color(1, 1, 1, 1);
    controller->characterHolderSprite = holder;
    // No animator is set in this builder, so the controller's Start takes the one MatchSides holds
    // for the local side.
    controller->characterImage = raw;

    auto* badge = engine::CreateImage(holder->gameObject(), "Feedback", Palette::PANEL, {150, 150});
    badge->shape = engine::ImageShape::Circle;
    // About 297 from the centre of a disc with radius 280, so the badge sits across its lower
    // right rim.
    At(badge, {210, -210});
    auto* badgeText = engine::CreateText(badge->gameObject(), "Text", "", 80, Palette::TEXT, {150, 150});
    badgeText->bold = true;
    // Added to the badge's own object because SetTrigger scales the object it sits on; the label
    // is a child and pops along with it.
    auto* feedback = badge->gameObject()->AddComponent<FeedbackAnimator>();
    feedback->badge = badge;
    feedback->label = badgeText;
    controller->feedbackAnimator = feedback;

    auto* again = engine::CreateButton(root, "BtnRestart", "Jogar de novo", Palette::RIGHT, {760, 170});
    At(again, {0, -480});
    controller->btnRestart = again;
    auto* menu = engine::CreateButton(root, "BtnMainMenu", "Voltar ao menu", Palette::PANEL, {760, 160});
    At(menu, {0, -690});
    // Its listener is added in Start, like that of the restart button, so the builder only has to
    // store the references.
    controller->btnMainMenu = menu;
}
