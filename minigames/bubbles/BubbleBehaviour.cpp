/*
 * Turns taps, contacts and the end of the round into changes on one bubble. A tap goes through
 * OnTouch, which each variant defines; Touch then asks the kind what happened and passes that
 * outcome to the running round, so no score is kept here. Explode is the one way a bubble dies,
 * and the isDead flag it sets closes the other entry points. The round is held through weak
 * references and checked again before use.
 */
#include "minigames/bubbles/BubbleBehaviour.h"

#include "engine/physics/Collider2D.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Camera.h"
#include "engine/ui/ParticleSystem.h"
#include "minigames/bubbles/BubbleManager.h"
#include "minigames/bubbles/WorldLabel.h"

void BubbleBehaviour::Initialize(BubblePtr bubble) {
    if (isDead || !bubble) return;
    kind = std::move(bubble);
    if (auto* s = _sprite.Get()) {
        s->sprite = kind->GetSprite();
        s->color = kind->color;
    }
    if (auto* i = icon.Get()) i->text = kind->icon;
    if (auto* p = pop.Get()) {
        p->SetActive(true);
        p->SetActive(false);
    }
    PreparePop();
}

void BubbleBehaviour::PreparePop() {
    if (!kind) return;
    if (auto* p = pop.Get())
        if (auto* sr = p->GetComponent<engine::SpriteRenderer>()) {
            sr->color = kind->color;
            sr->color.a = 0.35f;
        }
}

void BubbleBehaviour::Touch(TeamColor color) {
    if (isDead || !kind) return;
    PreparePop();
    // The local copy also keeps the kind alive through the call and for the score label below.
    BubblePtr touched = kind;  // an invert may re-initialise others, never this one's copy
    auto* running = BubbleManagerBase::Running();
    engine::Ref<BubbleManagerBase> roundRef(running);
    const BubbleOutcome outcome = touched->Touch(this, color, running ? running->View() : BubbleRoundView{});
    // The touch may have ended the round's object (a handler of its sounds); apply to a live one only.
    if (auto* r = roundRef.Get()) r->Apply(outcome);
    if (auto* t = scoreTxt.Get()) {
        t->text = "+" + std::to_string(touched->GetPoints());
        auto* round = roundRef.Get();
        // The label shows only for the local side touching a kind it can score with; an opponent's
        // touch leaves it hidden.
        t->visible = round && color == round->LocalColor() && touched->IsScoreableTeam(color);
    }
}

std::vector<BubbleBehaviour*> BubbleBehaviour::OnField(const Bubble* kind) {
    std::vector<BubbleBehaviour*> out;
    if (!kind) return out;
    for (auto* b : engine::FindObjectsOfType<BubbleBehaviour>(true))
        if (Bubble::SameKind(b->GetBubble().get(), kind)) out.push_back(b);
    return out;
}

void BubbleBehaviour::Explode() {
    // Once only: a second burst would raise onBubbleExploded twice.
    if (isDead) return;
    // Set before anything else, so a call that comes back here during the burst returns at the
    // guard above.
    isDead = true;
    expand.Kill();
    if (auto* s = _sprite.Get()) {
        // The sprite's own object carries the shine and the mark too.
        if (s->gameObject() != gameObject()) s->gameObject()->SetActive(false);
        else s->SetEnabled(false);
    }
    if (auto* i = icon.Get()) i->visible = false;
    if (auto* c = collider.Get()) c->SetEnabled(false);
    if (auto* h = hitArea.Get()) h->SetEnabled(false);
    if (auto* p = pop.Get()) p->SetActive(true);
    // The bubble may be destroyed within the 0.8 s, so the callback holds a Ref and does nothing
    // if it is gone.
    engine::Ref<BubbleBehaviour> self(this);
    engine::Tweens::Delay(EXPLODE_DELAY).SetUpdate(true).SetLink(this).OnComplete([self] {
        if (auto* b = self.Get())
            if (b->onBubbleExploded) b->onBubbleExploded();
    });
    if (auto* ps = _particleSystem.Get()) {
        if (kind) {
            ps->materialName = kind->GetParticle();
            ps->startColor = kind->color;
        }
        ps->Play();
    }
}

// Leaves isDead false: the bubble stays unpopped and OnField can still list it. Clicks and
// contacts stop because their handlers check IsActiveAndEnabled.
void BubbleBehaviour::DisableBubble() {
    if (auto* c = collider.Get()) c->SetEnabled(false);
    if (auto* h = hitArea.Get()) h->SetEnabled(false);
    expand.Kill();
    SetEnabled(false);
}

void BubbleBehaviour::OnPointerClick(engine::PointerEventData&) {
    if (!IsActiveAndEnabled() || isDead) return;
    OnTouch();
}

void BubbleBehaviour::OnTriggerEnter2D(engine::Collider2D* other) {
    if (isDead || !kind || !IsActiveAndEnabled() || !other) return;
    auto* that = other->gameObject()->GetComponent<BubbleBehaviour>();
    // The spawn boxes and anything else that is not a live bubble leave it alone.
    if (!that || that == this || that->isDead || !that->kind) return;
    // Both bubbles may be told of the same contact. After this call both are dead, so the second
    // report ends at the isDead check.
    that->Explode();
    Explode();
}

void BubbleBehaviour::OnEnable() {
    if (subscribed) return;
    if (auto* m = BubbleManagerBase::Running()) {
        m->MinigameEnd.Add(engine::Delegate<void()>::Bind(this, &BubbleBehaviour::DisableBubble));
        subscribed = true;
        // Remembers which round was subscribed to, because Running() may name another one by the
        // time OnDisable unsubscribes.
        round = engine::Ref<BubbleManagerBase>(m);
    }
}

void BubbleBehaviour::OnDisable() {
    if (!subscribed) return;
    if (auto* m = round.Get()) m->MinigameEnd.Remove(engine::Delegate<void()>::Bind(this, &BubbleBehaviour::DisableBubble));
    subscribed = false;
}
