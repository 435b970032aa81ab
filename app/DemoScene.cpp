// A small screen that shows what the engine draws: Portuguese text, an image, a button,
// a fading panel and a few world shapes.
#include <cmath>
#include <string>

#include "app/SceneTable.h"
#include "engine/core/Engine.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "foundation/ui/Palette.h"

namespace {

using namespace engine;

// Fades a canvas group in and out: 1 s in, 1 s shown, 1 s out, 1 s hidden.
class PanelFade : public Component {
public:
    // The clock advances before the group is looked up, so a panel without a CanvasGroup keeps its
    // place in the cycle and picks up there once it has one.
    void Update() override {
        elapsed += Time::DeltaTime();
        auto* g = GetComponent<CanvasGroup>();
        if (!g) return;
        float t = std::fmod(elapsed, 4.f);
        // The remainder of elapsed over 4 picks the phase. At elapsed 6.5, t is 2.5 and alpha is 3
        // - 2.5 = 0.5, halfway through fading out; at 4.25, t is 0.25 and the panel is a quarter
        // faded in.
        g->alpha = t < 1 ? t : t < 2 ? 1 : t < 3 ? 3 - t : 0;
    }
    float elapsed = 0;
};

// Drifts a world bubble up and down.
class Bob : public Component {
public:
    void Update() override {
        phase += Time::DeltaTime();
        // Height is worked out afresh from baseY on each update, so any other write to y is lost.
        // The swing is 0.15 either way, and doubling the phase makes one full cycle take pi
        // seconds, about 3.14.
        gameObject()->localPosition.y = baseY + std::sin(phase * 2) * 0.15f;
    }
    float baseY = 0, phase = 0;
};

void Bubble(const char* name, Vec2 at, float size, Color c, float phase) {
    GameObject* go = GameObject::Create(name);
    go->localPosition = {at.x, at.y, 0};
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->shape = SpriteRenderer::Shape::Circle;
    sr->color = c;
    sr->size = {size, size};
    // The hit radius is half the drawn size, so the touch area matches the circle: size 0.8 gives
    // radius 0.4.
    go->AddComponent<CircleHitArea>()->radius = size / 2;
    auto* b = go->AddComponent<Bob>();
    // Without this, baseY would stay 0 and the first update would pull the bubble away from its
    // given height to around y = 0.
    b->baseY = at.y;
    // Different starting phases keep the bubbles from moving in step. A phase of 1.3 starts near
    // sin(2.6) * 0.15, about 0.08 above the base.
    b->phase = phase;
}

}  // namespace

void BuildDemoScene() {
    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->SetTag("MainCamera");
    auto* cam = camGo->AddComponent<Camera>();
    cam->backgroundColor = Keldrun::Palette::BACKGROUND;
    Bubble("BolhaAzul", {-2.0f, -4.1f}, 1.0f, Keldrun::Palette::AZUL, 0);
    Bubble("BolhaAmarela", {2.0f, -4.2f}, 0.8f, Keldrun::Palette::AMARELO, 1.3f);
    Bubble("BolhaPequena", {0.4f, -4.4f}, 0.45f, Color::FromRgb(0x8FD3FF), 2.1f);

    Canvas* canvas = CreateCanvas("Canvas");
    GameObject* root = canvas->gameObject();

    Text* title = CreateText(root, "Title", "Vorna <color=#FFC81E>ou</color> Quelta", 96, Keldrun::Palette::TEXT, {1040, 140});
    title->bold = true;
    RectTransform::Of(title->gameObject())->Place({0.5f, 1}, {0, -120}, {1040, 140});

    Text* subtitle = CreateText(root, "Subtitle", "Perguntas, ação e emoção!\nVocê está pronto? Então começa já.", 52,
                                Color::FromRgb(0xDDE6F0), {980, 160});
    // The title's offset less its height, -120 - 140, gives this -260. Resizing or moving the
    // title means shifting this line too.
    RectTransform::Of(subtitle->gameObject())->Place({0.5f, 1}, {0, -260}, {980, 160});

    Image* badge = CreateImage(root, "Badge", Color::White(), {360, 360});
    badge->sprite = "ui/badge.png";
    RectTransform::Of(badge->gameObject())->Place({0.5f, 1}, {0, -440}, {360, 360});

    // Side labels under the picture.
    Image* azul = CreateImage(root, "Azul", Keldrun::Palette::AZUL, {420, 110});
    azul->shape = ImageShape::Rounded;
    RectTransform::Of(azul->gameObject())->Place({0.5f, 1}, {-230, -860}, {420, 110});
    RectTransform::Of(CreateText(azul->gameObject(), "Text", "<b>Azul</b>", 56)->gameObject())->Stretch();
    Image* amarelo = CreateImage(root, "Amarelo", Keldrun::Palette::AMARELO, {420, 110});
    amarelo->shape = ImageShape::Rounded;
    // Offsets of -230 and 230 put the two labels 460 apart; at 420 wide each, that leaves a gap of
    // 40 between them.
    RectTransform::Of(amarelo->gameObject())->Place({0.5f, 1}, {230, -860}, {420, 110});
    RectTransform::Of(CreateText(amarelo->gameObject(), "Text", "<b>Amarelo</b>", 56, Keldrun::Palette::TEXT_DARK)->gameObject())->Stretch();

    Button* play = CreateButton(root, "Jogar", "Jogar", Keldrun::Palette::AZUL, {700, 170});
    RectTransform::Of(play->gameObject())->Place({0.5f, 0}, {0, 420}, {700, 170});
    Text* counter = CreateText(root, "Counter", "Toque no botão", 44, Color::FromRgb(0xDDE6F0), {900, 80});
    RectTransform::Of(counter->gameObject())->Place({0.5f, 0}, {0, 320}, {900, 80});
    // The count lives on the heap because the listener runs long after this function returns;
    // copies of the listener share the one number.
    auto taps = std::make_shared<int>(0);
    Ref<Text> counterRef(counter);
    play->onClick.AddAuthoredListener([taps, counterRef] {
        ++*taps;
        // The label is tested through its Ref at each tap, so taps still count if the label has
        // gone and only the text update is skipped.
        if (counterRef) counterRef->SetText("Toques: " + std::to_string(*taps));
    });

    // The fading panel.
    Image* panel = CreateImage(root, "Aviso", Keldrun::Palette::AMARELO, {900, 170});
    panel->shape = ImageShape::Rounded;
    panel->cornerRadius = 30;
    RectTransform::Of(panel->gameObject())->Place({0.5f, 1}, {0, -1060}, {900, 170});
    panel->gameObject()->AddComponent<CanvasGroup>();
    // PanelFade looks for the CanvasGroup on its own object, so both components must sit on the
    // panel itself and not on its text.
    panel->gameObject()->AddComponent<PanelFade>();
    Text* notice = CreateText(panel->gameObject(), "Text", "Atenção: a próxima rodada começa já!", 46, Keldrun::Palette::TEXT_DARK);
    notice->bold = true;
    RectTransform::Of(notice->gameObject())->Stretch(24, 0, 24, 0);
}
