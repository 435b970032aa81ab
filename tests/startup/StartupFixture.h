#pragma once
#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/GameScenes.h"
#include "app/SceneTable.h"
#include "backend/DeviceIdentifier.h"
#include "backend/startup/ProgressManager.h"
#include "engine/core/Engine.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/modal/GenericModalController.h"
#include "foundation/modal/PagedModalController.h"
#include "foundation/modal/QuitManager.h"
#include "platform/backend/BackendClient.h"
#include "platform/backend/BackendHttpDoor.h"
#include "platform/backend/BackendSeed.h"
#include "platform/backend/BackendService.h"
#include "platform/backend/SqliteDatabase.h"
#include "platform/http/HttpClient.h"
#include "platform/http/LocalTransport.h"
#include "platform/reachability/Reachability.h"
#include "platform/storage/ProtectedStore.h"
#include "tests/support/UiFixture.h"

namespace testsupport {

// The whole start-up on an in-process backend service whose answers a test may turn into
// failures by request name; the protected store in memory, the quit hook counted.
class StartupTest : public UiTest {
protected:
    using Json = nlohmann::json;
    struct Failure {
        int status = 500;
        int code = 1500;
        std::string message = "falha de teste";
        int times = -1;  // -1: until cleared
    };

    void SetUp() override {
        UiTest::SetUp();
        protectedStore = std::make_shared<platform::MemoryProtectedStore>();
        StartEngineServices();
        Keldrun::QuitManager::quitHook = [this] { ++quits; };
    }
    void TearDown() override {
        Keldrun::QuitManager::quitHook = nullptr;
        ProgressManager::imageFetch = nullptr;
        ProgressManager::now = nullptr;
        UiTest::TearDown();
    }

    // What a fresh engine needs: the service (kept across restarts of the engine, as the
    // backend outlives the game), its door, the device identifier, every scene.
    void StartEngineServices() {
        if (!service) {
            platform::BackendServiceOptions o;
            if (auto seed = platform::BackendSeed::LoadDefault()) o.seed = *seed;
            std::string whyNot;
            service = platform::BackendService::Open(std::move(o), &whyNot);
            ASSERT_TRUE(service) << whyNot;
            service->SetClock([this] { return serviceNow; });
        }
        platform::IProtectedStore::SetShared(protectedStore);
        http = std::make_shared<platform::HttpClient>(
            std::vector<std::shared_ptr<platform::IHttpTransport>>{std::make_shared<platform::LocalTransport>()});
        http->Local().Register("backend", [this](const platform::HttpRequest& request, const platform::Url& url) {
            std::string name = url.path.size() > 1 ? url.path.substr(1) : "";
            requests.push_back(name);
            auto it = failures.find(name);
            if (it != failures.end() && it->second.times != 0) {
                if (it->second.times > 0) --it->second.times;
                Json body = {{"error", {{"errorCode", it->second.code}, {"errorMessage", it->second.message}}}};
                return platform::HttpResponse::Status(it->second.status, body.dump());
            }
            if (auto a = answers.find(name); a != answers.end())
                return platform::HttpResponse::Status(200, Json({{"data", a->second}}).dump());
            if (unreachable) return platform::HttpResponse::Failure(platform::HttpErrorKind::Connect, "connection refused");
            const std::string* auth = request.headers.Find("Authorization");
            platform::BackendAnswer answer = platform::BackendHttpDoor::Answer(
                *service, platform::ToString(request.method), url.path, auth ? std::string_view(*auth) : std::string_view(), request.body);
            return platform::HttpResponse::Status(answer.httpStatus, answer.Text());
        });
        platform::HttpClient::SetShared(http);
        platform::BackendClient::SetShared(std::make_shared<platform::BackendClient>(http, "local://backend"));
        DeviceIdentifier::Set("0123456789abcdef0123456789abcdef");
        RegisterScenes();
        CreatePersistentManagers();  // as the app does before the first scene
    }

    // The next run of the game on this machine: a new engine, the same preferences,
    // protected store and backend.
    void NextRun() {
        RestartEngine();
        StartEngineServices();
    }

    int Count(const std::string& request) const {
        int n = 0;
        for (const auto& r : requests) n += r == request;
        return n;
    }
    bool Loaded(const std::string& scene) const { return engine::SceneManager::IsLoaded(scene); }
    // Steps until the scene is loaded (at most `seconds` of game time).
    bool StepUntilLoaded(const std::string& scene, double seconds = 30) {
        return StepUntil([&] { return Loaded(scene); }, int(seconds * 60));
    }
    engine::Button* ButtonNamed(const std::string& name) {
        auto* go = engine::GameObject::Find(name);
        return go && go->ActiveInHierarchy() ? go->GetComponent<engine::Button>() : nullptr;
    }
    // The text of the first active label under an object named `name`.
    std::string TextOf(const std::string& name) {
        auto* go = engine::GameObject::Find(name);
        auto* t = go ? go->GetComponentInChildren<engine::Text>() : nullptr;
        return t ? t->ParsedText() : std::string();
    }
    Keldrun::GenericModalController* GenericModal() { return engine::FindObjectOfType<Keldrun::GenericModalController>(); }
    // The title and body on the one-button dialog, when it is up.
    std::string ModalTitle() {
        auto* m = GenericModal();
        auto* v = m ? m->view.Get() : nullptr;
        return v && v->textTitle ? v->textTitle->ParsedText() : std::string();
    }
    void PressModalContinue() {
        auto* m = GenericModal();
        ASSERT_NE(m, nullptr);
        ASSERT_TRUE(m->view && m->view->buttonContinue);
        m->view->buttonContinue->Click();
    }
    std::string ModalContinueText() {
        auto* m = GenericModal();
        auto* v = m ? m->view.Get() : nullptr;
        return v && v->textButtonContinue ? v->textButtonContinue->ParsedText() : std::string();
    }

    // From the logo to the main menu as a player would: the guest button when it shows, the
    // ranking introduction read to its end.
    // `fromTheLogo` false goes on with a chain already running.
    bool PlayToMainMenu(double seconds = 40, bool fromTheLogo = true) {
        if (fromTheLogo) engine::SceneManager::LoadSceneAsync(DefaultScene());
        for (int i = 0; i < int(seconds * 60); ++i) {
            if (Loaded("MainMenu")) return true;
            if (auto* guest = ButtonNamed("Convidado"); guest && guest->interactable) {
                ++guestTaps;
                guest->Click();
            }
            if (auto* paged = engine::FindObjectOfType<Keldrun::PagedModalController>(); paged && paged->IsAlive())
                paged->OnContinue();
            Step();
        }
        return Loaded("MainMenu");
    }
    std::string StoredPlayerData(const std::string& playerId) {
        auto row = service->Database().One("SELECT value FROM user_data WHERE player_id = ?1 AND key = 'PlayerData'", {playerId});
        return row ? (*row)[0].s : std::string();
    }

public:
    std::shared_ptr<platform::BackendService> service;
    std::shared_ptr<platform::HttpClient> http;
    std::shared_ptr<platform::MemoryProtectedStore> protectedStore;
    std::map<std::string, Failure> failures;
    // Answers given in place of the service's (the "data" member), by request name.
    std::map<std::string, Json> answers;
    std::vector<std::string> requests;
    bool unreachable = false;
    int64_t serviceNow = 1798405140;  // Sunday 2026-12-27 20:59:00 UTC
    int quits = 0;
    int guestTaps = 0;
};

}  // namespace testsupport
