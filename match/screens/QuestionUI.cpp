/*
 * Shows one question at a time and reacts to three bus events: a loaded question fills the panel,
 * a turn change decides who may tap, and a result is looked up in a table that picks banner,
 * panel, sounds and animations. Taps go out as bus events or, for the buzzer, through a short
 * coroutine that publishes the turn. The pass button works as a small state machine whose state is
 * the handler currently attached to it. The flag answerPressed spans one question: loading clears
 * it, and the first press or an untouched time-out sets it.
 */
#include "match/screens/QuestionUI.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Animator.h"
#include "foundation/sound/SoundManagerStruct.h"
#include "match/avatars/FillCharacterAnimation.h"
#include "match/events/BusHandlers.h"
#include "match/screens/UltimateRoundFeedback.h"
#include "match/state/SinglePlayerManager.h"

using Keldrun::SoundManagerStruct;
using Anim = FillCharacterAnimation::CharacterAnimations;

namespace {
// Anything that is not Azul, None included, yields Azul.
TeamColor Opposite(TeamColor c) { return c == TeamColor::Azul ? TeamColor::Amarelo : TeamColor::Azul; }
}  // namespace

void QuestionUI::OnEnable() {
    // The panel stays hidden until OnQuestionLoaded has filled it, so no stale question shows when
    // the screen is enabled.
    ShowQuestionsPanel(false);
    SubscribeBus(this, &QuestionUI::OnQuestionLoaded);
    SubscribeBus(this, &QuestionUI::OnQuestionResult);
    SubscribeBus(this, &QuestionUI::OnSingleChangeTurn);
}

void QuestionUI::OnDisable() {
    UnsubscribeBus(this, &QuestionUI::OnQuestionLoaded);
    UnsubscribeBus(this, &QuestionUI::OnQuestionResult);
    UnsubscribeBus(this, &QuestionUI::OnSingleChangeTurn);
}

void QuestionUI::ShowQuestionsPanel(bool on) {
    if (auto* p = questionsPanel.Get()) p->SetActive(on);
}

// Replaces the handler rather than adding one, so a tap runs a single step; a null handler leaves
// the button without an action.
void QuestionUI::SetSkipHandler(void (QuestionUI::*handler)()) {
    auto* b = skipQuestion.Get();
    if (!b) return;
    b->onClick.RemoveAllListeners();
    if (handler) b->onClick.AddListener(engine::Delegate<void()>::Bind(this, handler));
}

void QuestionUI::SetSkipLabel(GameState state) {
    if (auto* b = skipQuestion.Get())
        if (auto* t = b->gameObject()->GetComponentInChildren<engine::Text>(true)) t->SetPlainText(ToString(state));
}

// Changes look and tap state but not whether an option's object is active; SetInteractable is the
// one that also reactivates the objects.
void QuestionUI::SetOptions(bool interactable, float alpha) {
    for (auto& ref : options) {
        auto* o = ref.Get();
        if (!o) continue;
        if (auto* g = o->buttonCanvasGroup.Get()) g->alpha = alpha;
        if (auto* p = o->pressButtonAnimation.Get()) p->SetEnabled(interactable);
        if (auto* b = o->btnQuestion.Get()) b->interactable = interactable;
    }
}

void QuestionUI::SetInteractable(bool isMyTurn) {
    for (auto& ref : options)
        if (auto* o = ref.Get()) o->gameObject()->SetActive(true);
    SetOptions(isMyTurn, isMyTurn ? 1.f : 0.5f);
    if (auto* b = skipQuestion.Get()) b->gameObject()->SetActive(isMyTurn);
    if (auto* w = warning.Get()) w->SetActive(!isMyTurn);
}

void QuestionUI::RefreshScores(GameMode pointsMode) {
    auto* ui = playerUIController.Get();
    // The two indexes below rely on the player order, blue at 0 and yellow at 1, so a match with
    // fewer than two players is left alone.
    if (!ui || !SinglePlayerManager::Info || SinglePlayerManager::Info->Players.size() < 2) return;
    ui->UpdateScore(TeamColor::Azul, SinglePlayerManager::Info->Players[0]->PointsOf(pointsMode));
    ui->UpdateScore(TeamColor::Amarelo, SinglePlayerManager::Info->Players[1]->PointsOf(pointsMode));
}

void QuestionUI::PlayAvatar(TeamColor side, int first) {
    auto& slot = _characterAvatarInGames[side == TeamColor::Amarelo ? 1 : 0];
    // Queues Idle after the reaction, so the avatar returns to rest instead of ending on the
    // reaction.
    if (auto* a = slot.animation.Get()) a->PlayAnimation(std::vector<int>{first, int(Anim::Idle)});
}

void QuestionUI::OnQuestionLoaded(const QuestionEvents::QuestionLoaded& e) {
    const auto& q = e.Question;
    answerPressed = false;
    const std::string* answers[] = {&q.Answer1, &q.Answer2, &q.Answer3};
    // Answer ids start at 1, so options 0, 1 and 2 publish 1, 2 and 3. OnQuestionResult uses 0 for
    // "nothing clicked", which therefore matches no option.
    for (size_t i = 0; i < options.size() && i < 3; ++i)
        if (auto* o = options[i].Get()) o->SetAnswer(*answers[i], int(i) + 1);
    if (skipQuestion) {
        SetSkipLabel(SinglePlayerManager::GetState());
        SetSkipHandler(&QuestionUI::OnSkipQuestion);
    }
    SoundManagerStruct::PlayVoice("Bruvo_Perguntas");
    // Points change between questions (a penalty game, a time-out): show where they stand.
    RefreshScores(IsPie() ? GameMode::TortaNaCara : GameMode::VornaOuQuelta);
    auto* title = txtTitle.Get();
    if (!IsPie()) {
        if (title) title->SetPlainText(q.Title);
        ShowQuestionsPanel(true);
        if (auto* b = answerFeedbackUI.Get()) b->Hide();
        return;
    }
    // The previous question's reveal may still be running and would keep writing its own character
    // count over the new title.
    m_txtTitleTween.Kill();
    if (title) {
        // The title comes from outside: shown as typed, revealed character by character.
        title->SetPlainText(q.Title);
        title->maxVisibleCharacters = 0;
    }
    ShowQuestionsPanel(true);
    // The options wait behind the panel's entry until a side presses the buzzer.
    if (auto* p = questionsPanel.Get())
        if (auto* a = p->GetComponent<engine::Animator>()) a->Play(QUESTIONS_PANEL_IDLE);
    if (auto* b = answerFeedbackUI.Get()) b->Hide();
    if (auto* b = btnResponder.Get()) {
        b->gameObject()->SetActive(true);
        b->interactable = true;
        b->onClick.RemoveAllListeners();
        // The cast picks the overload without parameters, the local press; the other one takes a
        // colour.
        b->onClick.AddListener(engine::Delegate<void()>::Bind(this, static_cast<void (QuestionUI::*)()>(&QuestionUI::OnAnswerClicked)));
    }
    if (title) {
        // Counted after the text is set, because the reveal runs up to this number. With 100
        // characters and a QuestionDelay of 5, the linear ease shows 20 a second.
        const int total = title->CharacterCount();
        // The callbacks hold a reference rather than the raw pointer, so a title destroyed during
        // the reveal is skipped.
        engine::Ref<engine::Text> ref(title);
        m_txtTitleTween = engine::Tweens::To(
                              title, [ref] { auto* t = ref.Get(); return t ? float(t->maxVisibleCharacters) : 0.f; },
                              [ref](float v) { if (auto* t = ref.Get()) t->maxVisibleCharacters = int(v); },
                              float(total), QuestionDelay)
                              .SetEase(engine::Ease::Linear)
                              .OnComplete([ref] { if (auto* t = ref.Get()) t->maxVisibleCharacters = -1; });
    }
    for (auto& slot : _characterAvatarInGames) slot.SetTurn();
}

void QuestionUI::OnSingleChangeTurn(const QuestionEvents::SingleChangeTurn& e) {
    // Without a turn or a running match there is nothing to compare the local colour with, so the
    // screen stays as it is.
    if (!e.Turn || !SinglePlayerManager::Info) return;
    const bool isMyTurn = e.Turn->currentTeam == SinglePlayerManager::Info->localPlayerColor;
    SetOptions(isMyTurn, isMyTurn ? 1.f : 0.5f);
    if (auto* w = warning.Get()) w->SetActive(!isMyTurn);
    if (auto* b = skipQuestion.Get()) {
        b->gameObject()->SetActive(isMyTurn);
        if (!IsPie()) {
            b->interactable = isMyTurn;
            SetSkipLabel(e.Turn->currentState);
        }
    }
    // Both fades are lifted first, then the waiting side is faded: on Azul's turn that is slot 1,
    // on any other turn slot 0.
    const bool blue = e.Turn->currentTeam == TeamColor::Azul;
    _characterAvatarInGames[0].SetTurn();
    _characterAvatarInGames[1].SetTurn();
    (blue ? _characterAvatarInGames[1] : _characterAvatarInGames[0]).UnSetTurn();
}

// First step of the pass chain: each tap publishes the same event, and only the handler left
// behind differs, from OnSkipQuestion to OnReskipQuestion to OnPay to none. The next handler is
// attached before the publish, so whatever a listener does in response finds the new step in
// place. A tap out of turn leaves the chain where it was.
void QuestionUI::OnSkipQuestion() {
    if (!SinglePlayerManager::IsMyTurn()) return;
    SetSkipHandler(&QuestionUI::OnReskipQuestion);
    PublishBus(QuestionEvents::SkipQuestionClicked{});
}

void QuestionUI::OnReskipQuestion() {
    if (!SinglePlayerManager::IsMyTurn()) return;
    SetSkipHandler(&QuestionUI::OnPay);
    PublishBus(QuestionEvents::SkipQuestionClicked{});
}

void QuestionUI::OnPay() {
    if (!SinglePlayerManager::IsMyTurn()) return;
    // Paying is the last step, so the button stays without an action until the next question
    // attaches OnSkipQuestion again.
    SetSkipHandler(nullptr);
    PublishBus(QuestionEvents::SkipQuestionClicked{});
}

void QuestionUI::OnAnswerClicked() { OnAnswerClicked(TeamColor::Azul); }

// Turns false as soon as a press is taken, since OnAnswerClicked clears interactable while the
// buzzer is still visible.
bool QuestionUI::IsAnswerButtonActive() const {
    auto* b = btnResponder.Get();
    return b && b->IsActiveAndEnabled() && b->interactable;
}

void QuestionUI::OnAnswerClicked(TeamColor color) {
    // The first press of a question takes it; a later one (the bot's, a moment after the
    // player's) would hand the turn over a second time.
    if (answerPressed) return;
    answerPressed = true;
    if (auto* b = btnResponder.Get()) {
        b->onClick.RemoveAllListeners();
        b->interactable = false;
    }
    SoundManagerStruct::PlaySound("Bt_Resposta");
    m_txtTitleTween.Kill();
    StartCoroutine(BuzzerPressed(color));
}

// Waits in real time, so a changed time scale does not stretch the delay. The options' entry is
// triggered before the turn is published; OnSingleChangeTurn then unlocks them only if the
// pressing side is the local one.
engine::Routine QuestionUI::BuzzerPressed(TeamColor color) {
    co_await engine::WaitForSecondsRealtime(BUZZER_DELAY);
    if (auto* b = btnResponder.Get()) b->gameObject()->SetActive(false);
    if (auto* p = questionsPanel.Get())
        if (auto* a = p->GetComponent<engine::Animator>()) a->SetTrigger("Show");
    PublishBus(QuestionEvents::SingleChangeTurn(GameTurn::Make(color, GameState::Vorna)));
}

namespace {
// How the screen answers one result of one round kind. Every result goes through this table;
// the points were already settled by the rules.
struct Reaction {
    enum class Banner { None, Right, Wrong, TimeOver };
    enum class Panel { None, Side, OtherSide };
    struct Cue {
        bool voice = false;
        const char* id = nullptr;
    };
    bool pie;
    QuestionEvents::QuestionResult::Result result;
    Banner banner = Banner::None;
    bool optionFeedback = false;  // colours the clicked option
    Panel panel = Panel::None;    // the pie panel, for the answering side or the other one
    bool lockOptions = false;
    bool hideQuestions = false;
    bool refreshScores = false;
    std::array<Cue, 2> cues{};  // in the order they play
    int avatar = -1;            // first animation of the answering side
    bool handBack = false;      // a pass the bot made: our next tap passes back or pays
};

using R = QuestionEvents::QuestionResult::Result;
using B = Reaction::Banner;
using P = Reaction::Panel;
constexpr bool SOUND = false, VOICE = true;

// A round kind and result without a row, such as a pass in the pie round, gets no reaction. Fields
// left out at the end of a row keep the defaults above: the Paga row names no avatar, so -1
// applies and no animation plays.
const Reaction REACTIONS[] = {
    {false, R::Correct, B::Right, true, P::None, true, false, true, {{{SOUND, "Exata"}, {VOICE, "Bruvo_Correta"}}}, int(Anim::Right)},
    {false, R::Wrong, B::Wrong, true, P::None, true, false, true, {{{VOICE, "Bruvo_Errada_Perguntas"}, {SOUND, "Errada"}}}, int(Anim::No)},
    {false, R::Vorna, B::None, false, P::None, false, false, false, {{{SOUND, "Sound_Vorna"}, {VOICE, "Bruvo_Quelta"}}}, -1, true},
    {false, R::Quelta, B::None, false, P::None, false, false, false, {{{SOUND, "Sound_Quelta"}, {VOICE, "Bruvo_Ultima_Etapa"}}}, -1, true},
    {false, R::Paga, B::None, false, P::None, false, true, false, {{{SOUND, "Sound_Paga"}, {VOICE, "Bruvo_Vai_Pagar"}}}},
    // The rules wiped the side's points ("Perde tudo!").
    {false, R::TimeUp, B::TimeOver, false, P::None, true, false, true, {{{VOICE, "Bruvo_Errada_Perguntas"}, {SOUND, "Errada"}}}, int(Anim::No)},
    {true, R::Correct, B::Right, false, P::Side, true, false, true, {{{SOUND, "Exata"}, {VOICE, "Bruvo_Correta"}}}},
    {true, R::Wrong, B::Wrong, false, P::OtherSide, true, false, true, {{{SOUND, "Errada"}, {VOICE, "Torta"}}}},
    // A side had pressed: the other one gets the pie.
    {true, R::TimeUp, B::None, false, P::OtherSide, true, false, true, {}},
};

const Reaction* FindReaction(bool pie, R result) {
    for (const auto& r : REACTIONS)
        if (r.pie == pie && r.result == result) return &r;
    return nullptr;
}
}  // namespace

// Reads the table row and applies it column by column: panel, banner, options, scores, sounds,
// avatar, pass button. The event supplies only the side, the clicked answer and the points.
void QuestionUI::OnQuestionResult(const QuestionEvents::QuestionResult& e) {
    // NobodyPressed changes state and publishes, so it comes last in the condition and runs only
    // for a pie time-out. When it returns true it has dealt with the whole outcome, and the table
    // is not consulted.
    if (IsPie() && e.result == Result::TimeUp && NobodyPressed()) return;
    const Reaction* r = FindReaction(IsPie(), e.result);
    if (!r) return;
    const TeamColor side = e.TeamColor == TeamColor::Amarelo ? TeamColor::Amarelo : TeamColor::Azul;
    const int clicked = e.questionClicked ? e.questionClicked->AnswerID : 0;
    // -1 stands for no known right answer, as in ShowFeedback's default.
    const int rightAnswer = e.question ? e.question->CorrectAnswerID : -1;
    if (r->panel != Reaction::Panel::None)
        if (auto* panel = dynamic_cast<UltimateRoundFeedback*>(resultPanel.Get())) {
            // The callback keeps its own reference to the questions panel, so it depends neither
            // on this screen nor on the panel still being there when it runs.
            engine::Ref<engine::GameObject> qp = questionsPanel;
            // A wrong answer by Azul in the pie round has panel OtherSide, so Amarelo is passed.
            panel->Initialize(r->panel == Reaction::Panel::Side ? side : Opposite(side), e.result, [qp] {
                if (auto* p = qp.Get()) p->SetActive(false);
            });
        }
    if (auto* banner = answerFeedbackUI.Get()) {
        switch (r->banner) {
            case Reaction::Banner::Right: banner->ShowFeedback(true, e.points, -1, IsPie()); break;
            case Reaction::Banner::Wrong: banner->ShowFeedback(false, e.points, rightAnswer, IsPie()); break;
            case Reaction::Banner::TimeOver: banner->ShowTimeIsOver(); break;
            case Reaction::Banner::None: break;
        }
        if (r->optionFeedback) banner->OptionFeedback(clicked, e.result == Result::Correct);
    }
    if (r->lockOptions) {
        // In the pie round alpha 0 hides the options altogether; otherwise they dim to half, the
        // pass button goes and the warning shows.
        if (IsPie()) SetOptions(false, 0);
        else SetInteractable(false);
    }
    if (r->hideQuestions) ShowQuestionsPanel(false);
    if (r->refreshScores) RefreshScores(IsPie() ? GameMode::TortaNaCara : GameMode::VornaOuQuelta);
    for (const auto& cue : r->cues) {
        if (!cue.id) continue;
        if (cue.voice) SoundManagerStruct::PlayVoice(cue.id);
        else SoundManagerStruct::PlaySound(cue.id);
    }
    if (r->avatar >= 0) PlayAvatar(side, r->avatar);
    // Works only if the turn has already come back to the local side when the result arrives.
    // After Vorna the next tap runs OnReskipQuestion, after Quelta it pays.
    if (r->handBack && skipQuestion && SinglePlayerManager::IsMyTurn())
        SetSkipHandler(e.result == Result::Vorna ? &QuestionUI::OnReskipQuestion : &QuestionUI::OnPay);
}

// A pie question that times out with the buzzer untouched is over: no panel and no points.
bool QuestionUI::NobodyPressed() {
    auto* buzzer = btnResponder.Get();
    // A hidden buzzer means that a side already took the question or that none is waiting, so the
    // time-out goes through the table instead.
    if (!buzzer || !buzzer->gameObject()->ActiveSelf() || answerPressed) return false;
    // Set here as well, so that a press arriving after the time-out is dropped by OnAnswerClicked.
    answerPressed = true;
    buzzer->onClick.RemoveAllListeners();
    buzzer->interactable = false;
    m_txtTitleTween.Kill();
    // No banner appears on this path, so the event that ends the question is published here;
    // otherwise the rules would not move on.
    PublishBus(QuestionEvents::QuestionFeedbacks(false, true));
    SoundManagerStruct::PlaySound("Errada");
    return true;
}
