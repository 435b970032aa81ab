/*
 * Builds the small world in which the dialog and pop-up tests run and lets them look inside it.
 * SetUp installs the scene name table and registers the scene builders before it loads the scene
 * that creates the manager and then the backdrop screen. Tests open scenes on top of that and
 * search the loaded scenes by name. The name table and the quit and sound hooks are static, so
 * they outlive a test and TearDown has to reset them. A separate function judges saved screenshots
 * by their pixels.
 */
#pragma once
#include <map>
#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "foundation/modal/ModalManager.h"
#include "foundation/modal/ModalScenes.h"
#include "foundation/modal/QuitManager.h"
#include "foundation/ui/Palette.h"
#include "foundation/ui/SoundHooks.h"
#include "tests/support/Picture.h"
#include "tests/support/UiFixture.h"

namespace modaltest {

// A screen with the pop-up manager and the dialog scenes registered. Two test pop-ups stand
// for the real ones: SceneName::PopUp_Pause is "PopUp_A", PopUp_Settings is "PopUp_B".
class ModalTest : public testsupport::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        // The table is built on the first call and kept. A name outside it, such as Lobby, gives
        // an empty string, while PopUp_Login gives a name that no builder is registered for; the
        // tests use both kinds of failure.
        Keldrun::ModalManager::sceneNames = [](Keldrun::SceneName s) -> std::string {
            static const std::map<Keldrun::SceneName, std::string> table = {
                {Keldrun::SceneName::ModalBackground, "ModalBackground"},
                {Keldrun::SceneName::PopUp_Pause, "PopUp_A"},
                {Keldrun::SceneName::PopUp_Settings, "PopUp_B"},
                {Keldrun::SceneName::PopUp_Quit, "PopUp_Quit"},
                {Keldrun::SceneName::PopUp_Login, "PopUp_Missing"},  // never registered
                {Keldrun::SceneName::MainMenu, "Main"},
            };
            auto it = table.find(s);
            return it == table.end() ? std::string() : it->second;
        };
        Keldrun::RegisterModalScenes();
        Register("PopUp_A", [](engine::Scene&) { Keldrun::BuildPopUpScene("Pausa"); });
        Register("PopUp_B", [](engine::Scene&) { Keldrun::BuildPopUpScene("Configurações"); });
        Register("Main", [](engine::Scene&) { BuildBackdrop(); });
        Register("Boot", [](engine::Scene&) {
            engine::GameObject::Create("ModalManager")->AddComponent<Keldrun::ModalManager>();
        });
        // The order matters: the manager exists before the screen loads, and it must survive that
        // load because the tests use it afterwards.
        LoadNow("Boot");
        LoadNow("Main");
    }
    void TearDown() override {
        Keldrun::ModalManager::sceneNames = nullptr;
        Keldrun::QuitManager::quitHook = nullptr;
        // Reset to an empty function and not to null, so a later call still has something to run.
        Keldrun::SoundHooks::PlaySound = [](std::string) {};
        UiTest::TearDown();
    }

    // A stand-in screen behind the pop-ups: a coloured backdrop with a header and a button.
    static void BuildBackdrop() {
        engine::GameObject* screen = engine::CreateCanvas("Screen")->gameObject();
        engine::RectTransform::Of(engine::CreateImage(screen, "Backdrop", Keldrun::Palette::AZUL)->gameObject())->Stretch();
        engine::Text* header = engine::CreateText(screen, "Header", "Menu principal", 72, Keldrun::Palette::TEXT, {1000, 140});
        header->bold = true;
        engine::RectTransform::Of(header->gameObject())->Place({0.5f, 1}, {0, -160}, {1000, 140});
        engine::Button* play = engine::CreateButton(screen, "Play", "Jogar", Keldrun::Palette::AMARELO, {640, 170});
        engine::RectTransform::Of(play->gameObject())->Place({0.5f, 0}, {0, 260}, {640, 170});
    }

    // Dereferences the instance unchecked, so it is valid only once the Boot scene has created the
    // manager.
    static Keldrun::ModalManager& Manager() { return *Keldrun::ModalManager::Instance(); }

    // Returns a count and not a flag because several copies of one scene can be loaded, such as
    // one ModalBackground per open pop-up. Scenes still loading are left out.
    static int LoadedCopies(const std::string& name) {
        int n = 0;
        for (engine::Scene* s : engine::SceneManager::GetLoadedScenes())
            if (s->IsLoaded() && s->Name() == name) ++n;
        return n;
    }
    // The first object of that name in the most recent loaded copy of a scene.
    static engine::GameObject* FindIn(const std::string& scene, const std::string& name) {
        engine::Scene* found = nullptr;
        // The loop runs on after a match, so the last copy in the list wins.
        for (engine::Scene* s : engine::SceneManager::GetLoadedScenes())
            if (s->IsLoaded() && s->Name() == scene) found = s;
        if (!found) return nullptr;
        // Searches one root at a time, so a match deep under an earlier root comes before a later
        // root of that name.
        for (engine::GameObject* root : found->GetRootGameObjects()) {
            if (root->Name() == name) return root;
            if (auto* g = root->FindDeep(name)) return g;
        }
        return nullptr;
    }
    // Picks the scene copy as FindIn does and returns null when none is loaded.
    template <class T>
    static T* FindComponentIn(const std::string& scene) {
        engine::Scene* found = nullptr;
        for (engine::Scene* s : engine::SceneManager::GetLoadedScenes())
            if (s->IsLoaded() && s->Name() == scene) found = s;
        return found ? engine::FindObjectOfType<T>(false, found) : nullptr;
    }
};

// A screenshot shows a white dialog card across the middle over the dimmed dark blue screen,
// with its title written on it.
inline void ExpectDialogCard(const std::string& path) {
    // Stops here if the picture cannot be read, before any area is measured.
    testsupport::Picture shot(path);
    ASSERT_TRUE(shot) << path;
    // This area and the next mirror each other in a picture 540 wide: 42 from the left edge, and
    // 540 - 474 - 24 = 42 from the right.
    EXPECT_GT(shot.Share({42, 465, 24, 30}, testsupport::Rgb(0xFFFFFF)), 0.95) << path;
    EXPECT_GT(shot.Share({474, 465, 24, 30}, testsupport::Rgb(0xFFFFFF)), 0.95) << path;
    EXPECT_GT(shot.Share({0, 0, 540, 60}, testsupport::Rgb(0x0B2A57)), 0.95) << path;
    // The letters cover little of the area, so a small share is enough: 0.01 of 400 * 180 is 720
    // pixels.
    EXPECT_GT(shot.Share({70, 280, 400, 180}, testsupport::Rgb(0x0F3F8C), 16), 0.01) << path;
}

}  // namespace modaltest
