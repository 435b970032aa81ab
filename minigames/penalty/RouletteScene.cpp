/*
 * Turns a JSON game list into roulette entries and builds the scene that spins them. Each text
 * scene name is matched against the scene table's values, and entries that do not match are
 * dropped before any row is made. The builder then makes one row per entry and hands the
 * controller the entries and rows in the same order, because the controller pairs them by index.
 */
#include "foundation/ui/Palette.h"
#include "minigames/penalty/RouletteScene.h"

#include "engine/core/JsonRead.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "foundation/scenes/BG.h"
#include "minigames/penalty/RouletteController.h"

namespace {
constexpr float ROW_HEIGHT = 130;
constexpr float ROW_SPACING = 20;
constexpr int CANVAS_ORDER = 14000;  // over the quiz, under the result card
}  // namespace

std::vector<MinigameSceneStruct> RouletteEntriesFromJson(const nlohmann::json& j, const Keldrun::SceneTable& table,
                                                        const std::string& sourceName) {
    std::vector<MinigameSceneStruct> out;
    const auto* games = engine::JsonFind(j, "games");
    if (!games || !games->is_array()) {
        engine::Log::Warning("[Roleta] no game list in " + sourceName);
        return out;
    }
    const engine::JsonSource file{"[Roleta] " + sourceName};
    for (size_t i = 0; i < games->size(); ++i) {
        const auto& g = (*games)[i];
        const auto source = file.Entry(i);
        auto scene = engine::JsonRequire<std::string>(g, "scene", source);
        if (!scene) continue;
        const Keldrun::SceneName* value = nullptr;
        // The table is keyed by the enum value, so the search goes by name and takes the first
        // match.
        for (auto& [k, v] : table)
            if (v == *scene) {
                value = &k;
                break;
            }
        if (!value) {
            engine::Log::Warning("[Roleta] unknown scene in the game list: " + *scene);
            continue;
        }
        MinigameSceneStruct e;
        e.minigameScene = *value;
        // A missing name falls back to the scene's own name, so the row still has a label.
        e.minigameName = engine::JsonRead(g, "name", *scene, source);
        e.available = engine::JsonRead(g, "available", true, source);
        out.push_back(std::move(e));
    }
    return out;
}

std::vector<MinigameSceneStruct> LoadRouletteEntries(const std::string& assetPath, const Keldrun::SceneTable& table) {
    auto json = engine::Resources::LoadJson(assetPath);
    // A failed load becomes a null document, in which no game list is found: one warning and an
    // empty result.
    return RouletteEntriesFromJson(json ? *json : nlohmann::json(), table, assetPath);
}

void BuildRouletteScene(const std::vector<MinigameSceneStruct>& entries) {
    auto* canvas = engine::CreateCanvas("RouletteCanvas", CANVAS_ORDER);
    auto* curtain = Keldrun::BG::Create(canvas->gameObject(), Keldrun::Palette::AZUL_DARK, Keldrun::Palette::AZUL_DARK);
    // The controller begins by playing the close animation, so the curtain has to start open.
    curtain->SetToOpenPos();

    auto* panelImage = engine::CreateImage(canvas->gameObject(), "Roulette", Keldrun::Palette::PANEL, {920, 1180});
    panelImage->shape = engine::ImageShape::Rounded;
    panelImage->cornerRadius = 48;
    auto* panel = panelImage->gameObject();
    auto* title = engine::CreateText(panel, "Title", "Sorteando o castigo...", 64, Keldrun::Palette::TEXT, {860, 120});
    title->bold = true;
    engine::RectTransform::Of(title->gameObject())->SetAnchoredPosition({0, 480});

    const size_t n = entries.size();
    // Five entries give 5 x 130 + 4 x 20 = 730. The test on n matters because n is unsigned: n - 1
    // at zero would wrap to a huge value.
    const float contentHeight = float(n) * ROW_HEIGHT + float(n > 0 ? n - 1 : 0) * ROW_SPACING;
    // The frame marks the third slot, where the spin stops.
    const float thirdSlotY = contentHeight / 2 - (2 * (ROW_HEIGHT + ROW_SPACING) + ROW_HEIGHT / 2) - 60;
    auto* frame = engine::CreateImage(panel, "Selected", Keldrun::Palette::AMARELO, {820, ROW_HEIGHT + 16});
    frame->shape = engine::ImageShape::Rounded;
    frame->outlineWidth = 6;
    frame->outlineColor = Keldrun::Palette::AMARELO;
    frame->color = Keldrun::Palette::AZUL;
    // With five entries: 730 / 2 - (2 x 150 + 65) - 60 = -60, the centre of the third slot. The
    // final 60 matches the content's own offset below and must change with it.
    engine::RectTransform::Of(frame->gameObject())->SetAnchoredPosition({0, thirdSlotY});

    auto* content = engine::CreateUiObject("Content", panel);
    auto* contentRt = engine::RectTransform::Of(content);
    contentRt->sizeDelta = {800, contentHeight};
    contentRt->SetAnchoredPosition({0, -60});
    // Rows are placed by sibling order, which is what makes SetAsFirstSibling visible as a spin.
    auto* layout = content->AddComponent<engine::VerticalLayoutGroup>();
    layout->spacing = ROW_SPACING;
    layout->childAlignment = engine::TextAnchor::UpperCenter;

    auto* controller = canvas->gameObject()->AddComponent<RouletteController>();
    controller->minigameScenes = entries;
    controller->minigameContent = engine::Ref<engine::GameObject>(content);
    controller->bg = engine::Ref<Keldrun::BG>(curtain);
    controller->roulette = engine::Ref<engine::GameObject>(panel);
    for (size_t i = 0; i < n; ++i) {
        auto* label = engine::CreateText(content, "Row" + std::to_string(i), "", 56, Keldrun::Palette::TEXT, {800, ROW_HEIGHT});
        label->bold = true;
        label->SetPlainText(entries[i].minigameName);
        auto* row = label->gameObject()->AddComponent<MinigameDisplay>();
        row->minigameText = engine::Ref<engine::Text>(label);
        row->minigameScene = entries[i].minigameScene;
        // Index i here has to stand for entries[i]: SetList abandons when an entry has no row at
        // its index.
        controller->displayedText.push_back(engine::Ref<MinigameDisplay>(row));
    }
}
