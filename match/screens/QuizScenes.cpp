/*
 * Builds a whole quiz scene in code for either round kind: the match objects under one root, then
 * a canvas with header, avatars, question panel, options and banner. The helpers create the
 * widgets and fill in the references that the screen classes later read, so most of the wiring is
 * done by plain assignment. The pie round adds a buzzer and a result panel, the other round a pass
 * button. Questions come through a wrapper that remembers the last request, so a failed one can be
 * repeated from a dialog.
 */
#include "foundation/ui/Palette.h"
#include "match/screens/QuizScenes.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "foundation/modal/DoubleModalController.h"
#include "foundation/scenes/FadeManager.h"
#include "backend/avatar/TemplatesEquip.h"
#include "match/avatars/MatchSides.h"
#include "match/bots/QuestionsBotController.h"
#include "match/questions/QuestionService.h"
#include "match/screens/AnswerFeedbackUI.h"
#include "match/screens/HeaderGameplayUI.h"
#include "match/screens/PlayerUIController.h"
#include "match/screens/QuestionUI.h"
#include "match/screens/UltimateRoundFeedback.h"
#include "match/services/MiniGamesController.h"
#include "match/state/SinglePlayerManager.h"

using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Vec2;

// Polls the key on each update and hands it to the controller, if that still exists; this
// component decides nothing itself.
void QuizBackKey::Update() {
    if (!engine::Input::BackKeyDown()) return;
    if (auto* c = controller.Get()) c->OnBackKey();
}

namespace {
constexpr Color PASS_COLOR = Color::FromRgb(0xF07D1A);
constexpr Color BUZZER_COLOR = Color::FromRgb(0xD7263D);
constexpr Color FADE_COLOR = Color::FromRgb(0x000000, 0.55f);
constexpr Color AZUL_LIGHT = Color::FromRgb(0x8FB8FF);
constexpr Color AMARELO_LIGHT = Color::FromRgb(0xFFE58A);

void Place(GameObject* go, float x, float y) { RectTransform::Of(go)->SetAnchoredPosition({x, y}); }
template <class T>
T* At(T* c, float x, float y) {
    Place(c->gameObject(), x, y);
    return c;
}

// Creates the label empty; the caller or a screen class fills in the text later.
engine::Text* Label(GameObject* parent, const std::string& name, float size, Vec2 box, float x, float y, bool bold = false,
                    Color color = Keldrun::Palette::TEXT) {
    auto* t = At(engine::CreateText(parent, name, "", size, color, box), x, y);
    t->bold = bold;
    t->autoSize = true;
    return t;
}

engine::RawImage* AvatarView(GameObject* parent, const std::string& name, Vec2 size) {
    auto* go = engine::CreateUiObject(name, parent);
    RectTransform::Of(go)->sizeDelta = size;
    auto* raw = go->AddComponent<engine::RawImage>();
    // The picture takes no taps, so it cannot block a control beneath it.
    raw->raycastTarget = false;
    return raw;
}

// A state machine whose states set a group's alpha (and scale) in real time.
engine::Animator* FadeAnimator(GameObject* go, engine::CanvasGroup* group, bool idleVisible) {
    // The poses keep a reference, so a canvas group destroyed before the animator is simply
    // skipped.
    engine::Ref<engine::CanvasGroup> g(group);
    auto alpha = [g](float a) {
        if (auto* x = g.Get()) x->alpha = a;
    };
    auto* an = go->AddComponent<engine::Animator>();
    an->unscaledTime = true;
    // The state and trigger names are shared with QuestionUI, which plays "Idle" for a new pie
    // question and triggers "Show" after a buzzer press. Renaming one here needs the same change
    // there.
    engine::AnimatorState idle{"Idle", 0.01f, true};
    // idleVisible decides whether the group can be seen before "Show": true for the pie panel,
    // false for the options behind the buzzer.
    idle.pose = [alpha, idleVisible](GameObject*, float) { alpha(idleVisible ? 1.f : 0.f); };
    engine::AnimatorState show{"Show", 0.25f, false, "Shown"};
    // The scale grows from 0.9 to 1: at t = 0.5 it is 0.95, with alpha 0.5, or 1 where the group
    // was already visible. The scale applies to the animator's object, the alpha to the group, and
    // these may be different objects.
    show.pose = [alpha, idleVisible](GameObject* o, float t) {
        alpha(idleVisible ? 1.f : t);
        const float s = 0.9f + 0.1f * t;
        o->localScale = {s, s, 1};
    };
    engine::AnimatorState shown{"Shown", 0.01f, true};
    shown.pose = [alpha](GameObject* o, float) {
        alpha(1);
        o->localScale = {1, 1, 1};
    };
    // Takes its length from UltimateRoundFeedback, so the fade and that class work from one value.
    engine::AnimatorState hide{"Hide", UltimateRoundFeedback::HIDE_ANIMATION, false, "Hidden"};
    hide.pose = [alpha](GameObject*, float t) { alpha(1 - t); };
    engine::AnimatorState hidden{"Hidden", 0.01f, true};
    hidden.pose = [alpha](GameObject*, float) { alpha(0); };
    for (auto* s : {&idle, &show, &shown, &hide, &hidden}) an->AddState(*s);
    an->AddTransition({"", "Show", "Show"});
    an->AddTransition({"", "Hide", "Hide"});
    return an;
}

// Asks the question service for the quiz and keeps the last request, so that when the service
// gives up the error dialog can ask again for the same question or take the player back to
// the menu; without it the quiz would wait for a question that never comes.
class GuardedQuestionSource : public Norv::VornaOuQuelta::Questions::IQuestionSource,
                              public std::enable_shared_from_this<GuardedQuestionSource> {
public:
    static constexpr const char* TITLE = "Erro!";
    static constexpr const char* DESCRIPTION = "Sem conexão com o servidor. Verifique sua conexão com a internet.";
    static constexpr const char* RETRY_TEXT = "Tentar Novamente";
    static constexpr const char* MENU_TEXT = "Voltar ao menu";

    explicit GuardedQuestionSource(std::shared_ptr<Norv::VornaOuQuelta::Questions::QuestionService> service)
        : service(std::move(service)) {}

    // Kept out of the constructor because weak_from_this yields nothing until a shared_ptr owns
    // the object. Call it once, right after make_shared.
    void Watch() {
        // This object owns the service, so a strong pointer inside the service's callback would
        // close a cycle and neither would be freed.
        std::weak_ptr<GuardedQuestionSource> weak = weak_from_this();
        service->SetOnGaveUp([weak](const std::string& reason) {
            if (auto self = weak.lock()) self->GaveUp(reason);
        });
    }
    void RequestQuestion(std::function<void(const Norv::VornaOuQuelta::Questions::Question&)> onQuestion) override {
        // Copied before the next line moves the callback away, and stored first, so a service that
        // gives up at once still finds a request to repeat.
        last = onQuestion;
        service->RequestQuestion(std::move(onQuestion));
    }

private:
    void GaveUp(const std::string& reason) {
        engine::Log::Warning("[Quiz] no question to show (" + reason + "); asking the player");
        // The dialog may outlive the quiz scene; once the source is gone, its retry button does
        // nothing.
        std::weak_ptr<GuardedQuestionSource> weak = weak_from_this();
        Keldrun::ModalStruct dialog;
        dialog.Title = TITLE;
        dialog.Description = DESCRIPTION;
        dialog.OnClickContinueText = RETRY_TEXT;
        dialog.OnclickCancelText = MENU_TEXT;
        dialog.OnClickContinue = Keldrun::Action([weak] {
            if (auto self = weak.lock()) self->Retry();
        });
        dialog.OnClickCancel = Keldrun::Action([] { Keldrun::FadeManager::LoadScene(Keldrun::SceneName::MainMenu); });
        Keldrun::DoubleModalController::ShowModal(dialog);
    }
    void Retry() {
        // Passes a copy and keeps the stored callback, so the player can retry any number of
        // times.
        if (last) service->RequestQuestion(last);
    }

    std::shared_ptr<Norv::VornaOuQuelta::Questions::QuestionService> service;
    std::function<void(const Norv::VornaOuQuelta::Questions::Question&)> last;
};

std::shared_ptr<Norv::VornaOuQuelta::Questions::IQuestionSource> QuizQuestionSource(
    const std::shared_ptr<Norv::VornaOuQuelta::Questions::IQuestionSource>& given) {
    using Norv::VornaOuQuelta::Questions::QuestionService;
    // Three cases: with no source given, a configured service is created; a given QuestionService
    // is wrapped; any other kind makes the cast return null and is handed back unwrapped.
    auto service = given ? std::dynamic_pointer_cast<QuestionService>(given)
                         : std::shared_ptr<QuestionService>(QuestionService::CreateConfiguredOverBackend(platform::HttpClient::Shared()));
    if (!service) return given;  // a source of the caller's own, which does not give up
    auto guarded = std::make_shared<GuardedQuestionSource>(std::move(service));
    guarded->Watch();
    return guarded;
}

// What Build needs from the header afterwards. Index 0 is blue and 1 is yellow in both arrays.
struct Header {
    HeaderGameplayUI* ui;
    engine::Text* names[2];
    engine::Text* scores[2];
};

// Positions inside are relative to the bar, not to the canvas. The labels are returned as well as
// stored, because PlayerUIController writes to the same ones.
Header BuildHeader(GameObject* canvas) {
    auto* bar = At(engine::CreateImage(canvas, "Header", Keldrun::Palette::PANEL, {1080, 260}), 0, 830);
    auto* header = bar->gameObject()->AddComponent<HeaderGameplayUI>();
    Header h{header, {}, {}};
    auto* settings = At(engine::CreateButton(bar->gameObject(), "Settings", "II", Keldrun::Palette::AZUL_DARK, {120, 120}), -470, 45);
    header->btnSettings = settings;
    header->timerTMP = Label(bar->gameObject(), "Timer", 72, {200, 100}, 0, 55, true);
    auto* track = At(engine::CreateImage(bar->gameObject(), "TimerTrack", Keldrun::Palette::BACKGROUND, {220, 30}), 0, -15);
    track->shape = engine::ImageShape::Rounded;
    track->cornerRadius = 15;
    auto* fill = engine::CreateImage(track->gameObject(), "TimerFill", Keldrun::Palette::RIGHT, {220, 30});
    // The filled type lets fillAmount, which UpdateTimer sets, control how much of the bar shows.
    fill->type = engine::ImageType::Filled;
    fill->fillMethod = engine::FillMethod::Horizontal;
    header->timerFill = fill;
    for (int i = 0; i < 2; ++i) {
        const bool blue = i == 0;
        // Mirrors the layout around the centre: the blue score sits at x = -160 and the yellow one
        // at 160.
        const float side = blue ? -1.f : 1.f;
        auto* frame = At(engine::CreateImage(bar->gameObject(), blue ? "AvatarAzul" : "AvatarAmarelo",
                                             blue ? Keldrun::Palette::AZUL : Keldrun::Palette::AMARELO, {150, 150}),
                         side * 330, 35);
        frame->shape = engine::ImageShape::Circle;
        auto* raw = AvatarView(frame->gameObject(), "Avatar", {140, 140});
        auto* name = Label(bar->gameObject(), blue ? "NameAzul" : "NameAmarelo", 30, {300, 50}, side * 330, -80);
        auto* score = Label(bar->gameObject(), blue ? "ScoreAzul" : "ScoreAmarelo", 46, {190, 70}, side * 160, 35, true,
                            blue ? AZUL_LIGHT : AMARELO_LIGHT);
        auto* slot = frame->gameObject()->AddComponent<MatchMakingAvatar>();
        slot->teamColor = blue ? TeamColor::Azul : TeamColor::Amarelo;
        slot->avatar = raw;
        // The avatar slot and the PlayerUIController record refer to this one label, so whichever
        // writes last decides the name shown.
        slot->txtName = name;
        slot->characterHolder = frame->gameObject();
        header->avatars.emplace_back(slot);
        h.names[i] = name;
        h.scores[i] = score;
    }
    header->blueScore = h.scores[0];
    header->yellowScore = h.scores[1];
    return h;
}

// Builds on the button's own parts: its child text becomes the answer label, and its image is the
// background that the banner paints.
QuestionOptionUI* BuildOption(GameObject* parent, int index, float y) {
    auto* btn = At(engine::CreateButton(parent, "Option" + std::to_string(index + 1), "", Color::White(), {940, 150}), 0, y);
    auto* go = btn->gameObject();
    auto* label = go->GetComponentInChildren<engine::Text>(true);
    label->color = Keldrun::Palette::TEXT_DARK;
    label->fontSize = 44;
    label->autoSize = true;
    label->bold = false;
    auto* option = go->AddComponent<QuestionOptionUI>();
    // Each option has its own group, so SetOptions can dim it without touching the title.
    option->buttonCanvasGroup = go->AddComponent<engine::CanvasGroup>();
    option->txtAnswer = label;
    option->btnQuestion = btn;
    option->image = go->GetComponent<engine::Image>();
    return option;
}

// The component goes on the host and not on the banner image, so it stays active while the image
// is switched off. The options must exist before this call, because the list is copied.
AnswerFeedbackUI* BuildBanner(GameObject* canvas, GameObject* host, const std::vector<engine::Ref<QuestionOptionUI>>& options) {
    auto* banner = host->AddComponent<AnswerFeedbackUI>();
    auto* bg = At(engine::CreateImage(canvas, "AnswerBanner", Keldrun::Palette::RIGHT, {960, 280}), 0, 60);
    bg->shape = engine::ImageShape::Rounded;
    bg->cornerRadius = 40;
    bg->outlineWidth = 6;
    bg->outlineColor = Color::White();
    bg->raycastTarget = false;
    auto* group = bg->gameObject()->AddComponent<engine::CanvasGroup>();
    // The banner overlaps the question area, so its group lets taps through.
    group->blocksRaycasts = false;
    banner->bg = bg;
    banner->titleTMP = Label(bg->gameObject(), "Title", 72, {900, 110}, 0, 55, true);
    banner->scoreTMP = Label(bg->gameObject(), "Score", 58, {900, 90}, 0, -65, true);
    banner->correctColor = Keldrun::Palette::RIGHT;
    banner->wrongColor = Keldrun::Palette::WRONG;
    banner->options = options;
    bg->gameObject()->SetActive(false);
    return banner;
}

// As with the banner, the component sits on the host and can be called while its panel is
// inactive.
UltimateRoundFeedback* BuildPiePanel(GameObject* canvas, GameObject* host) {
    auto* panelCanvas = engine::CreateCanvas("PiePanel", 100, canvas);
    // Sorting order 100 puts the panel above the quiz canvas, which uses 0; as a nested canvas it
    // needs the override for that order to count.
    panelCanvas->overrideSorting = true;
    RectTransform::Of(panelCanvas->gameObject())->Stretch();
    auto* panelGo = panelCanvas->gameObject();
    auto* group = panelGo->AddComponent<engine::CanvasGroup>();
    auto* pie = host->AddComponent<UltimateRoundFeedback>();
    pie->panel = panelGo;
    pie->_animator = FadeAnimator(panelGo, group, true);
    auto rig = engine::SkeletonData::Load(TemplatesEquip::RIG);
    // If the rig does not load, the three animations stay unset and the rest of the panel is still
    // built.
    if (rig) {
        pie->cenaTortaVence = rig->FindAnimation("Cena_Torta_VENCE");
        pie->cenaTortaPerde = rig->FindAnimation("Cena_Torta_PERDE");
        pie->idle = rig->FindAnimation("Idle");
    }
    // Two halves, each 960 high and centred at 480 and -480, meet in the middle and cover 1920
    // units.
    for (int half = 0; half < 2; ++half) {
        const bool up = half == 0;
        auto* bgImage = At(engine::CreateImage(panelGo, up ? "UpBackground" : "DownBackground", Keldrun::Palette::AZUL, {1080, 960}), 0,
                           up ? 480 : -480);
        bgImage->raycastTarget = true;  // the panel takes every tap while it shows
        auto* effect = At(engine::CreateImage(bgImage->gameObject(), "Effect", AZUL_LIGHT, {760, 760}), 0, 0);
        effect->shape = engine::ImageShape::Circle;
        effect->raycastTarget = false;
        TransitionHolder& holder = up ? pie->upHolder : pie->downHolder;
        holder.backgroundImage = bgImage;
        holder.effectImage = effect;
        // Each half gets an entry for both sides, so either side can be shown above or below. The
        // avatars start inactive.
        for (int s = 0; s < 2; ++s) {
            const bool blue = s == 0;
            HolderSprites h;
            h.color = blue ? TeamColor::Azul : TeamColor::Amarelo;
            h.backgroundColor = blue ? Keldrun::Palette::AZUL : Keldrun::Palette::AMARELO;
            h.effectColor = blue ? AZUL_LIGHT : AMARELO_LIGHT;
            auto* raw = AvatarView(bgImage->gameObject(), blue ? "AvatarAzul" : "AvatarAmarelo", {720, 720});
            raw->texture = MatchSides::Render(h.color);
            raw->gameObject()->SetActive(false);
            h.avatar = raw;
            holder.holders.push_back(h);
        }
    }
    auto* band = At(engine::CreateImage(panelGo, "Headline", Keldrun::Palette::PANEL, {1080, 170}), 0, 0);
    band->raycastTarget = false;
    auto* correct = engine::CreateUiObject("Correct", band->gameObject());
    RectTransform::Of(correct)->Stretch();
    Label(correct, "Text", 84, {1000, 150}, 0, 0, true, Keldrun::Palette::RIGHT)->SetPlainText("Resposta Certa!");
    auto* wrong = engine::CreateUiObject("Wrong", band->gameObject());
    RectTransform::Of(wrong)->Stretch();
    Label(wrong, "Text", 84, {1000, 150}, 0, 0, true, Keldrun::Palette::WRONG);
    pie->correct = correct;
    pie->wrong = wrong;
    correct->SetActive(false);
    wrong->SetActive(false);
    // Switched off last, once everything in it is wired.
    panelGo->SetActive(false);
    return pie;
}
}  // namespace

// Match state comes first, then the controller and the bot, then the view. The order matters where
// a later part reads an earlier one: the player labels need the match, and the banner needs the
// options.
void QuizScenes::Build(GameMode mode) {
    const bool pie = mode == GameMode::TortaNaCara;
    // A quiz scene opened on its own (development) starts a match of its own.
    if (!SinglePlayerManager::Info) SinglePlayerManager::Initialize();
    // Runs before the code below asks MatchSides for renders and animations.
    MatchSides::EnsureSinglePlayer();

    // Listening order: the match state hears every turn first.
    auto* root = GameObject::Create("Gameplay");
    root->AddComponent<SinglePlayerManager>();
    root->AddComponent<MiniGamesController>();
    auto* quiz = root->AddComponent<QuestionController>();
    quiz->mode = mode;
    quiz->context = MatchContext::Shared();
    quiz->questionSource = QuizQuestionSource(questionSource);
    // The bot is created before the view exists, so its link to the question screen is set further
    // down.
    auto* bot = GameObject::Create("QuizBot", root)->AddComponent<QuestionsBotController>();
    quiz->Bot = engine::Ref<QuestionsBotController>(bot);
    root->AddComponent<QuizBackKey>()->controller = quiz;

    auto* canvas = engine::CreateCanvas(pie ? "TortaNaCara" : "VornaOuQuelta", 0);
    auto* bg = engine::CreateImage(canvas->gameObject(), "Background", Keldrun::Palette::BACKGROUND);
    RectTransform::Of(bg->gameObject())->Stretch();
    bg->raycastTarget = false;
    Header header = BuildHeader(canvas->gameObject());
    quiz->header = engine::Ref<engine::Component>(header.ui);

    auto* ui = canvas->gameObject()->AddComponent<QuestionUI>();
    ui->mode = mode;
    bot->_questionUI = engine::Ref<engine::Component>(ui);
    auto* players = canvas->gameObject()->AddComponent<PlayerUIController>();
    // These are the header's own labels, so score updates from the question screen appear in the
    // strip at the top.
    players->bluePlayer = {header.names[0], header.scores[0]};
    players->yellowPlayer = {header.names[1], header.scores[1]};
    players->avatars = header.ui->avatars;
    ui->playerUIController = players;
    // Fills names and points at once, so the header is not blank until the first question loads.
    for (auto& p : SinglePlayerManager::Info->Players)
        if (p) players->UpdatePlayerUI(p->Color, p->PlayerName, p->PointsOf(mode));

    auto* warning = Label(canvas->gameObject(), "Warning", 40, {900, 60}, 0, 660, true, AMARELO_LIGHT);
    warning->SetPlainText("Vez do adversário");
    // Hidden at first; the question screen shows it while the other side is in turn.
    warning->gameObject()->SetActive(false);
    ui->warning = warning->gameObject();

    // Index 0 must be blue and 1 yellow, because QuestionUI picks a slot by that position when it
    // fades or animates a side.
    for (int i = 0; i < 2; ++i) {
        const bool blue = i == 0;
        const TeamColor color = blue ? TeamColor::Azul : TeamColor::Amarelo;
        auto* plate = At(engine::CreateImage(canvas->gameObject(), blue ? "CharacterAzul" : "CharacterAmarelo",
                                             blue ? Keldrun::Palette::AZUL : Keldrun::Palette::AMARELO, {340, 340}),
                         blue ? -280.f : 280.f, 440);
        plate->shape = engine::ImageShape::Rounded;
        plate->cornerRadius = 60;
        plate->raycastTarget = false;
        auto* raw = AvatarView(plate->gameObject(), "Avatar", {340, 340});
        raw->texture = MatchSides::Render(color);
        auto* fade = engine::CreateImage(plate->gameObject(), "Fade", FADE_COLOR, {340, 340});
        fade->shape = engine::ImageShape::Rounded;
        fade->cornerRadius = 60;
        fade->raycastTarget = false;
        // Neither side is faded until a turn change names the one that waits.
        fade->gameObject()->SetActive(false);
        auto& slot = ui->_characterAvatarInGames[size_t(i)];
        slot.characterHolder = plate->gameObject();
        slot.animation = engine::Ref<CharacterAnimation>(MatchSides::Animation(color));
        slot.color = color;
        slot.fade = fade;
    }

    // Title, options and pass button are children of this panel, so one SetActive call hides them
    // together. The buzzer hangs on the canvas instead and is switched separately.
    auto* panel = engine::CreateUiObject("QuestionsPanel", canvas->gameObject());
    RectTransform::Of(panel)->Stretch();
    ui->questionsPanel = panel;
    auto* titleBox = At(engine::CreateImage(panel, "TitleBox", Keldrun::Palette::PANEL, {1000, 290}), 0, 85);
    titleBox->shape = engine::ImageShape::Rounded;
    titleBox->cornerRadius = 40;
    titleBox->raycastTarget = false;
    ui->txtTitle = Label(titleBox->gameObject(), "Title", 48, {940, 280}, 0, 0, true);
    auto* optionsRoot = engine::CreateUiObject("Options", panel);
    RectTransform::Of(optionsRoot)->Stretch();
    // The rows sit at y = -150, -320 and -490; at 150 high each, that leaves a gap of 20.
    for (int i = 0; i < 3; ++i) ui->options.emplace_back(BuildOption(optionsRoot, i, -150.f - 170.f * float(i)));
    if (pie) {
        // The options come in when a side presses the buzzer.
        auto* group = optionsRoot->AddComponent<engine::CanvasGroup>();
        // The animator sits on the panel, where QuestionUI looks for it, while the faded group
        // covers only the options. The title therefore stays readable before the buzzer is
        // pressed.
        FadeAnimator(panel, group, false);
        for (auto& o : ui->options) {
            // Two alphas multiply here: "Show" raises the group around all options, and the turn
            // change raises each option's own. An option shows only when both are above zero.
            o->buttonCanvasGroup->alpha = 0;
            o->btnQuestion->interactable = false;
        }
        auto* buzzer = At(engine::CreateButton(canvas->gameObject(), "Responder", "Responder!", BUZZER_COLOR, {420, 420}), 0, -560);
        buzzer->GetComponent<engine::Image>()->shape = engine::ImageShape::Circle;
        // Appears when OnQuestionLoaded activates it, so it cannot be pressed before there is a
        // question.
        buzzer->gameObject()->SetActive(false);
        ui->btnResponder = buzzer;
    } else {
        // The starting label is replaced by the turn state as soon as a question loads. Leaving
        // skipQuestion unset in the pie round is what makes QuestionUI skip its pass logic there.
        auto* pass = At(engine::CreateButton(panel, "SkipQuestion", "Vorna", PASS_COLOR, {640, 170}), 0, -730);
        pass->gameObject()->GetComponentInChildren<engine::Text>(true)->fontSize = 64;
        ui->skipQuestion = pass;
    }

    auto* banner = BuildBanner(canvas->gameObject(), canvas->gameObject(), ui->options);
    ui->answerFeedbackUI = banner;
    // Without a result panel, as in the other round, QuestionUI's cast yields null and the panel
    // step is skipped.
    if (pie) ui->resultPanel = engine::Ref<RoundFeedback>(BuildPiePanel(canvas->gameObject(), canvas->gameObject()));
}
