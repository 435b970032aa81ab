/*
 * Builds the dialog and pop-up scenes out of code and registers each builder under a scene name.
 * There are two shapes: dialogs bring their own canvas, dim layer and card, while pop-ups of the
 * stack have only a canvas and a card that starts at scale zero. A builder creates its widgets,
 * stores them in the references of a view component on the canvas object, then adds the controller
 * and gives it that view. The order in which children are created matters, because the card and
 * the button rows lay them out in sequence.
 */
#include "foundation/modal/ModalScenes.h"

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "foundation/modal/DialogLook.h"
#include "foundation/modal/DoubleModalController.h"
#include "foundation/modal/GenericCloseModalController.h"
#include "foundation/modal/GenericModalController.h"
#include "foundation/modal/GenericRedirectController.h"
#include "foundation/modal/ModalController.h"
#include "foundation/modal/ModalUI.h"
#include "foundation/modal/PagedModalController.h"
#include "foundation/modal/QuitManager.h"
#include "foundation/scenes/SceneNames.h"
#include "foundation/ui/Palette.h"

namespace Keldrun {

using engine::GameObject;
using engine::RectTransform;
using engine::Text;

namespace {

// Canvas, dim layer and card of a dialog scene.
struct DialogFrame {
    // The canvas object; the view and the controller of the dialog are both added here.
    GameObject* root;
    engine::Image* card;
};

// Makes the canvas at the fixed dialog sorting order, so dialogs take no part in the renumbering
// of the pop-up stack. The dim is created before the card, which makes the card the later child of
// the canvas.
DialogFrame CreateDialogFrame(const std::string& name) {
    engine::Canvas* canvas = engine::CreateCanvas(name, DialogLook::DIALOG_SORTING_ORDER);
    DialogLook::CreateDim(canvas->gameObject());
    return {canvas->gameObject(), DialogLook::CreateCard(canvas->gameObject())};
}

// The one-button dialogs share their whole layout; the close dialog adds its corner button.
template <class View>
View* BuildOneButtonDialog(const std::string& sceneName, float titleWidth) {
    // View must be a component with the five members assigned below; a type that lacks one fails
    // to compile when the template is instantiated.
    DialogFrame f = CreateDialogFrame(sceneName);
    Text* title = DialogLook::CreateTitle(f.card->gameObject(), "Aviso");
    // Only the width is set, so the height chosen by CreateTitle stays.
    RectTransform::Of(title->gameObject())->sizeDelta.x = titleWidth;
    Text* body = DialogLook::CreateBody(f.card->gameObject(), "");
    engine::Button* ok = DialogLook::CreatePrimaryButton(f.card->gameObject(), "ButtonContinue", "Continuar");

    auto* view = f.root->AddComponent<View>();
    view->buttonContinue = ok;
    view->textTitle = title;
    view->textDescription = body;
    // The label is handed over apart from its button, so the text can change while the button
    // stays as built.
    view->textButtonContinue = DialogLook::LabelOf(ok);
    view->verticalLayoutGroup = f.card->gameObject()->GetComponent<engine::VerticalLayoutGroup>();
    return view;
}

}  // namespace

// Prepares what every stack pop-up shares and returns the parts, so the caller adds its own
// content afterwards. The title is created first and therefore sits at the top of the panel's
// vertical layout.
PopUpScene BuildPopUpScene(const std::string& title, float panelHeight) {
    PopUpScene p;
    p.canvas = engine::CreateCanvas("Canvas");
    GameObject* root = p.canvas->gameObject();
    p.panel = DialogLook::CreateCard(root, panelHeight);
    p.title = DialogLook::CreateTitle(p.panel->gameObject(), title);
    p.ui = root->AddComponent<ModalUI>();
    p.ui->modal = RectTransform::Of(p.panel->gameObject());
    // This is also the scale from which ModalUI::OpenModal starts; at full size the card would be
    // visible before the animation begins.
    p.panel->gameObject()->localScale = {0, 0, 1};  // hidden until its open animation
    p.controller = root->AddComponent<ModalController>();
    p.controller->modalUI = p.ui;
    return p;
}

// Holds just the canvas and its dim layer; no controller is added, and ModalManager decides when a
// copy comes and goes.
void BuildModalBackgroundScene() {
    engine::Canvas* canvas = engine::CreateCanvas("ModalBackground");
    DialogLook::CreateDim(canvas->gameObject());
}

void BuildGenericModalScene() {
    UIGenericModal* view = BuildOneButtonDialog<UIGenericModal>(GenericModalController::SCENE_NAME, DialogLook::CONTENT_WIDTH);
    // The view is complete before the controller exists, but it is assigned only after
    // AddComponent returns, so code that runs inside AddComponent cannot use it yet.
    view->gameObject()->AddComponent<GenericModalController>()->view = view;
}

void BuildGenericCloseModalScene() {
    // The title leaves room for the close button in the card's corner.
    auto* view = BuildOneButtonDialog<UIGenericCloseModal>(GenericCloseModalController::SCENE_NAME, 600);
    // BuildOneButtonDialog returns only the view, so the card is reached as the title's parent.
    // This holds as long as the title is a direct child of the card.
    GameObject* card = view->textTitle->gameObject()->Parent();
    engine::Button* close = DialogLook::CreateSecondaryButton(card, "ButtonClose", "X", {120, 120});
    // Takes the button out of the card's vertical layout. Otherwise it would be stacked below the
    // continue button as one more row.
    close->gameObject()->AddComponent<engine::LayoutElement>()->ignoreLayout = true;
    // Anchored to the corner {1, 1} of the card, with an offset of -84 on both axes.
    RectTransform::Of(close->gameObject())->Place({1, 1}, {-84, -84}, {120, 120});
    view->buttonClose = close;
    view->gameObject()->AddComponent<GenericCloseModalController>()->view = view;
}

void BuildDoubleModalScene() {
    DialogFrame f = CreateDialogFrame(DoubleModalController::SCENE_NAME);
    Text* title = DialogLook::CreateTitle(f.card->gameObject(), "Aviso");
    Text* body = DialogLook::CreateBody(f.card->gameObject(), "");
    // The row makes both buttons a single child of the card's vertical layout, so they stand side
    // by side.
    GameObject* row = DialogLook::CreateRow(f.card->gameObject(), "Buttons", 150);
    engine::Button* cancel = DialogLook::CreateSecondaryButton(row, "ButtonCancel", "Cancelar", {380, 150});
    engine::Button* ok = DialogLook::CreatePrimaryButton(row, "ButtonContinue", "Continuar", {380, 150});

    auto* view = f.root->AddComponent<UIDoubleModal>();
    view->buttonContinue = ok;
    view->buttonCancel = cancel;
    view->textTitle = title;
    view->textDescription = body;
    view->textButtonContinue = DialogLook::LabelOf(ok);
    view->textButtonCancel = DialogLook::LabelOf(cancel);
    f.root->AddComponent<DoubleModalController>()->view = view;
}

void BuildPagedModalScene() {
    DialogFrame f = CreateDialogFrame(PagedModalController::SCENE_NAME);
    GameObject* card = f.card->gameObject();
    Text* title = DialogLook::CreateTitle(card, "Como jogar");
    // All pages share this one holder and stretch over it, so they lie on top of each other and
    // the controller shows one at a time.
    GameObject* pages = engine::CreateUiObject("Pages", card);
    // The height of 320 matches the one the page template passes to CreateBody.
    RectTransform::Of(pages)->sizeDelta = {DialogLook::CONTENT_WIDTH, 320};
    GameObject* dots = DialogLook::CreateRow(card, "Dots", 36, 26);

    GameObject* row = DialogLook::CreateRow(card, "Buttons", 150);
    // The two widths add up to 760 (200 + 560), the same total as the two 380 buttons of the
    // double dialog.
    engine::Button* back = DialogLook::CreateSecondaryButton(row, "ButtonBack", "←", {200, 150});
    engine::Button* next = DialogLook::CreatePrimaryButton(row, "ButtonContinue", "Continuar", {560, 150});
    // The arrow lies over the same button as the text label. ShowContinueText switches on one of
    // the two: the arrow while pages follow, the label on the last page.
    Text* arrow = engine::CreateText(next->gameObject(), "Icon", "→", 84, Keldrun::Palette::TEXT);
    arrow->bold = true;
    RectTransform::Of(arrow->gameObject())->Stretch();

    auto* view = f.root->AddComponent<UIPagedModal>();
    view->buttonContinue = next;
    view->buttonBack = back;
    view->textTitle = title;
    // Label and arrow are kept as objects, not as texts, because the controller only switches them
    // on and off.
    view->goTextButtonContinue = engine::Ref<GameObject>(DialogLook::LabelOf(next)->gameObject());
    view->goImageIcon = engine::Ref<GameObject>(arrow->gameObject());
    view->transformPageHolder = engine::Ref<GameObject>(pages);
    view->transformIconPageHolder = engine::Ref<GameObject>(dots);
    // Runs once per page when the dialog is initialized, long after this builder has returned, so
    // it captures nothing. The Text has to be on the returned root, where Initialize looks for it.
    view->pageTemplate = [](GameObject* parent) {
        Text* t = DialogLook::CreateBody(parent, "", 320);
        RectTransform::Of(t->gameObject())->Stretch();
        return t->gameObject();
    };
    view->pageIconTemplate = [](GameObject* parent) {
        engine::Image* dot = engine::CreateImage(parent, "Dot", DialogLook::DOT_EMPTY, {36, 36});
        dot->shape = engine::ImageShape::Circle;
        // The fill has the same size as the empty dot and covers it completely while it is on.
        engine::Image* fill = engine::CreateImage(dot->gameObject(), "Fill", Keldrun::Palette::AZUL, {36, 36});
        fill->shape = engine::ImageShape::Circle;
        // Must be on the root of the dot: Initialize looks there and does not track a dot without
        // it.
        auto* icon = dot->gameObject()->AddComponent<PageIconBehaviour>();
        icon->goFillImage = engine::Ref<GameObject>(fill->gameObject());
        return dot->gameObject();
    };
    f.root->AddComponent<PagedModalController>()->view = view;
}

void BuildGenericRedirectScene() {
    // This scene needs no canvas or view, just an object that carries the controller.
    GameObject::Create("GenericRedirect")->AddComponent<GenericRedirectController>();
}

void BuildQuitPopUpScene() {
    PopUpScene p = BuildPopUpScene("Deseja sair do jogo?");
    GameObject* row = DialogLook::CreateRow(p.panel->gameObject(), "Buttons", 150);
    engine::Button* cancel = DialogLook::CreateSecondaryButton(row, "ButtonCancel", "Cancelar", {380, 150});
    engine::Button* quit = engine::CreateButton(row, "ButtonQuit", "Sair", Keldrun::Palette::WRONG, {380, 150});
    // The manager lives on the pop-up's own canvas object, so both button listeners lose their
    // target together with the pop-up.
    auto* manager = p.canvas->gameObject()->AddComponent<QuitManager>();
    cancel->onClick.AddAuthoredListener(Action::Bind(manager, &QuitManager::Cancel));
    quit->onClick.AddAuthoredListener(Action::Bind(manager, &QuitManager::Quit));
}

void RegisterModalScenes() {
    auto reg = [](const std::string& name, void (*build)()) {
        // The function pointer is captured by value, because the parameter is gone by the time the
        // scene is built. The Scene argument is ignored, since the builders take none.
        engine::SceneManager::Register(name, [build](engine::Scene&) { build(); });
    };
    // Scenes opened by SceneName take their name from the shared table; the dialogs use the
    // constant of their controller, the same one PagedModalController::ShowModal loads by.
    reg(SceneNames::Of(SceneName::ModalBackground), BuildModalBackgroundScene);
    reg(GenericModalController::SCENE_NAME, BuildGenericModalScene);
    reg(GenericCloseModalController::SCENE_NAME, BuildGenericCloseModalScene);
    reg(DoubleModalController::SCENE_NAME, BuildDoubleModalScene);
    reg(PagedModalController::SCENE_NAME, BuildPagedModalScene);
    reg(GenericRedirectController::SCENE_NAME, BuildGenericRedirectScene);
    reg(SceneNames::Of(SceneName::PopUp_Quit), BuildQuitPopUpScene);
}

}  // namespace Keldrun
