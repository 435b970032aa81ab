/*
 * Builds the loading blocker in code: a canvas holding a shade, a spinner and a message, with the
 * animator, view, event receiver and controller on its root. The animator fades in, then loops in
 * Idle, whose event tells the view that a close may proceed. The view then sets the "Close" bool,
 * and the end of the fade-out reports back so that the close action can run.
 */
#include "foundation/raycast/BlockRaycastScene.h"

#include "engine/core/Engine.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "foundation/raycast/BlockRaycastController.h"
#include "foundation/raycast/BlockRaycastEvents.h"
#include "foundation/raycast/BlockRaycastUI.h"
#include "foundation/ui/Palette.h"

using namespace engine;

namespace {
constexpr float OPEN_SECONDS = 0.25f;
constexpr float CLOSE_SECONDS = 0.25f;
constexpr float SPIN_SECONDS = 1.0f;
}  // namespace

void BuildBlockRaycastScene() {
    Canvas* canvas = CreateCanvas("BlockRaycast", BLOCK_RAYCAST_SORTING_ORDER);
    GameObject* root = canvas->gameObject();
    auto* group = root->AddComponent<CanvasGroup>();
    // Starts invisible; the Open state raises it.
    group->alpha = 0;

    // Swallows every touch under it.
    Image* shade = CreateImage(root, "Blocker", Color{0, 0, 0, 0.6f});
    RectTransform::Of(shade->gameObject())->Stretch();

    Image* spinner = CreateImage(root, "ModalLoading", Keldrun::Palette::AMARELO, {180, 180});
    spinner->shape = ImageShape::Circle;
    spinner->type = ImageType::Filled;
    spinner->fillMethod = FillMethod::Radial360;
    // Three quarters of a circle, because a full one would show no rotation.
    spinner->fillAmount = 0.75f;
    // Leaves touches to the shade behind it.
    spinner->raycastTarget = false;
    RectTransform::Of(spinner->gameObject())->SetAnchoredPosition({0, 80});

    Text* message = CreateText(root, "Message", "Carregando...", 52, Keldrun::Palette::TEXT, {900, 140});
    message->bold = true;
    RectTransform::Of(message->gameObject())->SetAnchoredPosition({0, -110});

    auto* animator = root->AddComponent<Animator>();
    animator->unscaledTime = true;  // keeps moving while a banner has frozen the game
    // The animator keeps these callbacks, so they hold references and check them on each call
    // instead of keeping raw pointers.
    Ref<CanvasGroup> groupRef(group);
    Ref<RectTransform> spinnerRef(RectTransform::Of(spinner->gameObject()));
    animator->AddState({"Open", OPEN_SECONDS, false, "Idle", {},
                        [groupRef](GameObject*, float t) {
                            if (auto* g = groupRef.Get()) g->alpha = t;
                        }});
    // The event at time 0 marks the fade-in as over, which is why a close asked for earlier waits
    // until here. The angle follows `t`: 0.25 gives -90 degrees.
    animator->AddState({"Idle", SPIN_SECONDS, true, "", {{0.f, "Loop"}},
                        [groupRef, spinnerRef](GameObject*, float t) {
                            if (auto* g = groupRef.Get()) g->alpha = 1;
                            if (auto* s = spinnerRef.Get()) s->SetRotation(-360.f * t);
                        }});
    // The event sits at the very end of the state. Placed earlier, it would run the close action,
    // and so hide the scene, in the middle of the fade.
    animator->AddState({"Close", CLOSE_SECONDS, false, "", {{CLOSE_SECONDS, "Finish"}},
                        [groupRef](GameObject*, float t) {
                            if (auto* g = groupRef.Get()) g->alpha = 1 - t;
                        }});
    // The view sets the bool by the name "Close", so a rename has to be made there too.
    animator->AddTransition({"", "Close", "", "Close", true, false});

    auto* ui = root->AddComponent<BlockRaycastUI>();
    ui->textMessage = Ref<Text>(message);
    ui->animator = Ref<Animator>(animator);
    ui->modalLoading = Ref<GameObject>(spinner->gameObject());
    // Receiver and controller share one view: the events raise the flag that the controller's
    // close waits for.
    root->AddComponent<BlockRaycastEvents>()->uiBlockRaycast = Ref<BlockRaycastUI>(ui);
    root->AddComponent<BlockRaycastController>()->uiBlockRaycast = Ref<BlockRaycastUI>(ui);
}
