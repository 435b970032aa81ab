#pragma once
#include <string>
#include <vector>

#include "app/GameScenes.h"
#include "app/SceneTable.h"
#include "engine/core/Engine.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/framework/DataEvent.h"
#include "foundation/sound/SoundManagerStruct.h"
#include "menus/MainMenu.h"
#include "platform/ads/MobileAds.h"
#include "tests/support/UiFixture.h"

// The game's scenes and managers, opened at the main menu with an injected connectivity answer.
class MenuTest : public testsupport::UiTest {
protected:
    bool online = true;
    std::vector<std::string> sounds;

    void SetUp() override {
        UiTest::SetUp();
        platform::ads::MobileAds::SetSettleEachFrame(true);
        RegisterScenes();
        CreatePersistentManagers();
        MainMenu::internetConnection = [this] { return online; };  // in place of the watcher
        sounds.clear();
        Keldrun::DataEvent::Register<Keldrun::SoundManagerStruct>([this](const Keldrun::SoundManagerStruct& s) {
            if (s.SoundAction == Keldrun::SoundManagerStruct::SoundActions::Sound) sounds.push_back(s.Name);
        });
    }
    void TearDown() override {
        MainMenu::internetConnection = nullptr;
        UiTest::TearDown();
    }
    // The ad slots are all set up after 1.7 s; the menu's entrance takes 1 s more.
    void OpenMainMenu(double settle = 2.5) {
        StepSeconds(2);
        LoadNow("MainMenu");
        StepSeconds(settle);
    }
    static engine::GameObject* Find(const std::string& name) { return engine::GameObject::Find(name); }
    static engine::Button* ButtonOf(const std::string& name) {
        auto* go = Find(name);
        return go ? go->GetComponent<engine::Button>() : nullptr;
    }
    static bool Loaded(const std::string& scene) { return engine::SceneManager::IsLoaded(scene); }
    // Whether any live label reads exactly this (a toast, a status line).
    static bool TextShown(const std::string& text) {
        for (auto* t : engine::FindObjectsOfType<engine::Text>())
            if (t->gameObject()->ActiveInHierarchy() && t->ParsedText() == text) return true;
        return false;
    }
    static std::string TextOf(const std::string& object) {
        auto* go = Find(object);
        auto* t = go ? go->GetComponent<engine::Text>() : nullptr;
        return t ? t->ParsedText() : "";
    }
};
