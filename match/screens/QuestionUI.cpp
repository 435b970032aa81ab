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
TeamColor Opposite(TeamColor c) { return c == TeamColor::Azul ? TeamColor::Amarelo : TeamColor::Azul; }
}  // namespace

void QuestionUI::OnEnable() {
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
    if (!ui || !SinglePlayerManager::Info || SinglePlayerManager::Info->Players.size() < 2) return;
    ui->UpdateScore(TeamColor::Azul, SinglePlayerManager::Info->Players[0]->PointsOf(pointsMode));
    ui->UpdateScore(TeamColor::Amarelo, SinglePlayerManager::Info->Players[1]->PointsOf(pointsMode));
}

void QuestionUI::PlayAvatar(TeamColor side, int first) {
    auto& slot = _characterAvatarInGames[side == TeamColor::Amarelo ? 1 : 0];
    if (auto* a = slot.animation.Get()) a->PlayAnimation(std::vector<int>{first, int(Anim::Idle)});
}

void QuestionUI::OnQuestionLoaded(const QuestionEvents::QuestionLoaded& e) {
    const auto& q = e.Question;
    answerPressed = false;
    const std::string* answers[] = {&q.Answer1, &q.Answer2, &q.Answer3};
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
        b->onClick.AddListener(engine::Delegate<void()>::Bind(this, static_cast<void (QuestionUI::*)()>(&QuestionUI::OnAnswerClicked)));
    }
    if (title) {
        const int total = title->CharacterCount();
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
    const bool blue = e.Turn->currentTeam == TeamColor::Azul;
    _characterAvatarInGames[0].SetTurn();
    _characterAvatarInGames[1].SetTurn();
    (blue ? _characterAvatarInGames[1] : _characterAvatarInGames[0]).UnSetTurn();
}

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
    SetSkipHandler(nullptr);
    PublishBus(QuestionEvents::SkipQuestionClicked{});
}

void QuestionUI::OnAnswerClicked() { OnAnswerClicked(TeamColor::Azul); }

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

engine::Routine QuestionUI::BuzzerPressed(TeamColor color) {
    co_await engine::WaitForSecondsRealtime(BUZZER_DELAY);
    if (auto* b = btnResponder.Get()) b->gameObject()->SetActive(false);
    if (auto* p = questionsPanel.Get())
        if (auto* a = p->GetComponent<engine::Animator>()) a->SetTrigger("Show");
    PublishBus(QuestionEvents::SingleChangeTurn(GameTurn::Make(color, GameState::Vorna)));
}

void QuestionUI::OnQuestionResult(const QuestionEvents::QuestionResult& e) {
    if (IsPie()) PieRoundResult(e);
    else PassRoundResult(e);
}

void QuestionUI::PassRoundResult(const QuestionEvents::QuestionResult& e) {
    const TeamColor side = e.TeamColor == TeamColor::Amarelo ? TeamColor::Amarelo : TeamColor::Azul;
    auto* banner = answerFeedbackUI.Get();
    const int clicked = e.questionClicked ? e.questionClicked->AnswerID : 0;
    switch (e.result) {
        case Result::Correct:
            if (banner) {
                banner->ShowFeedback(true, e.points, -1, false);
                banner->OptionFeedback(clicked, true);
            }
            SetInteractable(false);
            RefreshScores(GameMode::VornaOuQuelta);
            SoundManagerStruct::PlaySound("Exata");
            SoundManagerStruct::PlayVoice("Bruvo_Correta");
            PlayAvatar(side, int(Anim::Right));
            break;
        case Result::Wrong:
            if (banner) {
                banner->ShowFeedback(false, e.points, e.question ? e.question->CorrectAnswerID : -1, false);
                banner->OptionFeedback(clicked, false);
            }
            SetInteractable(false);
            RefreshScores(GameMode::VornaOuQuelta);
            SoundManagerStruct::PlayVoice("Bruvo_Errada_Perguntas");
            SoundManagerStruct::PlaySound("Errada");
            PlayAvatar(side, int(Anim::No));
            break;
        case Result::Vorna:
        case Result::Quelta: {
            const bool vorna = e.result == Result::Vorna;
            SoundManagerStruct::PlaySound(vorna ? "Sound_Vorna" : "Sound_Quelta");
            SoundManagerStruct::PlayVoice(vorna ? "Bruvo_Quelta" : "Bruvo_Ultima_Etapa");
            // The bot handed the question to us: our next tap hands back, or pays.
            if (skipQuestion && SinglePlayerManager::IsMyTurn())
                SetSkipHandler(vorna ? &QuestionUI::OnReskipQuestion : &QuestionUI::OnPay);
            break;
        }
        case Result::Paga:
            ShowQuestionsPanel(false);
            SoundManagerStruct::PlaySound("Sound_Paga");
            SoundManagerStruct::PlayVoice("Bruvo_Vai_Pagar");
            break;
        case Result::TimeUp:
            if (banner) banner->ShowTimeIsOver();
            SetInteractable(false);
            // The rules wiped the side's points ("Perde tudo!").
            RefreshScores(GameMode::VornaOuQuelta);
            SoundManagerStruct::PlayVoice("Bruvo_Errada_Perguntas");
            SoundManagerStruct::PlaySound("Errada");
            PlayAvatar(side, int(Anim::No));
            break;
    }
}

void QuestionUI::PieRoundResult(const QuestionEvents::QuestionResult& e) {
    auto* panel = dynamic_cast<UltimateRoundFeedback*>(resultPanel.Get());
    const TeamColor side = e.TeamColor == TeamColor::Amarelo ? TeamColor::Amarelo : TeamColor::Azul;
    engine::Ref<engine::GameObject> qp = questionsPanel;
    auto hidePanel = [qp] {
        if (auto* p = qp.Get()) p->SetActive(false);
    };
    auto* banner = answerFeedbackUI.Get();
    auto* buzzer = btnResponder.Get();
    switch (e.result) {
        case Result::TimeUp:
            if (buzzer && buzzer->gameObject()->ActiveSelf() && !answerPressed) {
                // Nobody pressed: the question is over, with no panel and no points.
                answerPressed = true;
                buzzer->onClick.RemoveAllListeners();
                buzzer->interactable = false;
                m_txtTitleTween.Kill();
                PublishBus(QuestionEvents::QuestionFeedbacks(false, true));
                SoundManagerStruct::PlaySound("Errada");
                return;
            }
            SinglePlayerManager::GrantPlayerPoints(Opposite(side), GameMode::TortaNaCara, 1);
            if (panel) panel->Initialize(Opposite(side), Result::TimeUp, hidePanel);
            SetOptions(false, 0);
            RefreshScores(GameMode::TortaNaCara);
            break;
        case Result::Correct:
            if (panel) panel->Initialize(side, Result::Correct, hidePanel);
            SetOptions(false, 0);
            RefreshScores(GameMode::TortaNaCara);
            if (banner) banner->ShowFeedback(true, e.points, -1, true);
            SoundManagerStruct::PlaySound("Exata");
            SoundManagerStruct::PlayVoice("Bruvo_Correta");
            break;
        case Result::Wrong:
            if (panel) panel->Initialize(Opposite(side), Result::Wrong, hidePanel);
            SetOptions(false, 0);
            RefreshScores(GameMode::TortaNaCara);
            if (banner) banner->ShowFeedback(false, e.points, e.question ? e.question->CorrectAnswerID : -1, true);
            SoundManagerStruct::PlaySound("Errada");
            SoundManagerStruct::PlayVoice("Torta");
            break;
        default: break;
    }
}
