/*
 * Takes the loading scene from the login event to the main menu while moving the progress bar. The
 * steps run one after another, each started by the answer to the one before: player data, title
 * data, statistics, owned items, pictures, then the Finish routine. Title data must come before
 * the statistics and the ranking check, because both read Controller::Settings. The account name
 * is asked for alongside and holds nothing up. Failed player data offers a retry and failed title
 * data quits, while later failures are logged and loading goes on.
 */
#include "backend/startup/ProgressManager.h"

#include <cmath>

#include "backend/BackendCalls.h"
#include "backend/Controller.h"
#include "backend/GameController.h"
#include "backend/NetworkController.h"
#include "backend/PlayerBehaviour.h"
#include "backend/startup/FeedbackLogin.h"
#include "engine/core/Dispatcher.h"
#include "engine/core/JsonRead.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "foundation/framework/DataEvent.h"
#include "foundation/modal/GenericModalController.h"
#include "foundation/modal/PagedModalController.h"
#include "foundation/scenes/FadeManager.h"
#include "platform/reports/LocalReportLog.h"

using Norv::Backend::BackendError;
using Norv::Game::VornaOuQuelta::Controllers::Controller;
using Json = nlohmann::json;

namespace {
const char* KindName(BackEndErros::BackendErrors kind) {
    switch (kind) {
        case BackEndErros::BackendErrors::None: return "None";
        case BackEndErros::BackendErrors::Network: return "Network";
        case BackEndErros::BackendErrors::NotLogged: return "NotLogged";
        case BackEndErros::BackendErrors::GenericError: return "GenericError";
    }
    // Reached only by a value outside the named kinds.
    return "GenericError";
}
// Logs the message and also writes it to the crash report log, for errors worth keeping.
void NonFatal(const std::string& message) {
    engine::Log::Error(message);
    platform::LocalReportLog::Crash().Write("nonfatal", message);
}
bool Blank(const std::string& s) { return s.find_first_not_of(" \t\r\n") == std::string::npos; }
// A missing key and an empty value look the same to the caller. The lookup uses find, so asking
// for a key does not add it.
std::string Setting(const std::string& key) {
    auto it = Controller::Settings->find(key);
    return it == Controller::Settings->end() ? std::string() : it->second;
}
// The first entry of a leaderboard answer, when it has one.
const Json* FirstEntry(const Json& data) {
    // Null stands for every unusable shape: no board, not an array, an empty array, or a first
    // element that is not an object. Callers need only the one test.
    const Json* board = engine::JsonFind(data, "Leaderboard");
    if (!board || !board->is_array() || board->empty() || !(*board)[0].is_object()) return nullptr;
    return &(*board)[0];
}
}  // namespace

void ProgressManager::OnEnable() {
    Track(Keldrun::DataEvent::Register<StructLoginResult>(
        Keldrun::DataEvent::Handler<StructLoginResult>::Bind(this, &ProgressManager::OnLogin)));
}

void ProgressManager::UpdateProgress(float value) {
    _currentProgress += value;
    // `value` is a number of steps, not a percentage. Example: with a _totalProgress of 4 and a
    // _currentProgress of 3 the fraction is 0.75 and the text "75%". Player data, statistics,
    // items and the pictures taken together each add 1.
    float fraction = _currentProgress * (100.0f / float(_totalProgress)) / 100.0f;
    if (auto* s = sliderProgress.Get()) s->SetValueWithoutNotify(fraction);
    std::string text = std::to_string(int(std::floor(fraction * 100.0f))) + "%";
    if (auto* t = textSliderProgress.Get()) t->SetPlainText(text);
    engine::Log::Info("[Loading] " + text);
}

// Flattens the items of all types into one list, in map order. Empty addresses are left out so
// they do not count as pictures; an address used by two items appears twice and is fetched twice.
std::vector<std::string> ProgressManager::ImageUrls(const std::map<StoreTypes, std::vector<Norv::Backend::CatalogItemRecord>>& items) {
    std::vector<std::string> urls;
    for (const auto& [type, list] : items)
        for (const auto& item : list)
            for (const auto& image : item.Images)
                if (!image.Url.empty()) urls.push_back(image.Url);
    return urls;
}

void ProgressManager::OnLogin(const StructLoginResult& result) {
    // Nothing is started on a failed response, so the bar stays where it is.
    if (result.eventData.Response.HasError()) {
        engine::Log::Info("Ocorreu Erro");
        return;
    }
    AskAccountName();
    ReadPlayerData();
}

void ProgressManager::AskAccountName() {
    Norv::Backend::BackendCalls::GetAccountInfo(
        [](const Json& info) {
            const Json* title = engine::JsonFind(info, "TitleDisplayName");
            std::string name;
            // The title's display name wins; the account's user name is looked at only when the
            // first is absent or not text. A display name of blanks does not fall back to the user
            // name.
            if (title && title->is_string()) name = title->get<std::string>();
            else if (const Json* user = engine::JsonFind(info, "Username"); user && user->is_string()) name = user->get<std::string>();
            // No name on the account: the fall-back name stays.
            if (Blank(name)) return;
            // The answer can come at any point of the loading, so the player is looked up now and
            // not when the request was sent.
            if (auto* c = Controller::Instance(); c && c->currentPlayer) c->SetDisplayName(name);
        },
        [](const BackendError& e) { NonFatal(std::string("Usuário sem Conexão - Error: ") + KindName(e.Kind)); });
}

void ProgressManager::ReadPlayerData() {
    engine::Ref<ProgressManager> self(this);
    Norv::Backend::NetworkController::Instance().GetUserData(
        {PlayerStruct::USER_DATA_KEY}, [self](const Norv::Backend::GetDataResponse& response) {
            if (auto* p = self.Get()) p->OnPlayerData(response);
        });
}

// Three ways out: a failed read offers a retry, a readable or absent record goes on at once, and
// an unreadable record goes on only after its backup has been written.
void ProgressManager::OnPlayerData(const Norv::Backend::GetDataResponse& response) {
    if (response.HasError()) {
        engine::Log::Error(response.ErrorMessage);
        ShowRetry(response.ErrorMessage);
        return;
    }
    auto it = response.Data.find(PlayerStruct::USER_DATA_KEY);
    // A player without the key, such as a new one, skips the parse and is not treated as
    // unreadable.
    if (it != response.Data.end() && !PlayerBehaviour::InitializePlayerData(it->second)) {
        // Kept aside before anything can write over it; the game goes on with defaults.
        engine::Log::Error(std::string("The stored PlayerData does not read; keeping it under ") + PlayerStruct::BACKUP_USER_DATA_KEY);
        engine::Ref<ProgressManager> self(this);
        PlayerBehaviour::BackupUnreadablePlayerData(it->second, [self](const Norv::Backend::GetDataResponse& saved) {
            auto* p = self.Get();
            if (!p) return;
            if (saved.HasError()) {
                engine::Log::Error("The unreadable PlayerData could not be kept: " + saved.ErrorMessage);
                p->ShowRetry(saved.ErrorMessage);
                return;
            }
            // Marked as read only once the backup is stored. After a failed backup the mark is not
            // set here, and the retry reads the record again from the start.
            PlayerBehaviour::MarkPlayerDataRead();
            p->PlayerDataDone();
        });
        return;
    }
    PlayerBehaviour::MarkPlayerDataRead();
    PlayerDataDone();
}

// The message is not shown to the player; the callers log it. The continue button runs
// ReadPlayerData again, which repeats only this step and not the login.
void ProgressManager::ShowRetry(const std::string&) {
    Keldrun::ModalStruct modal;
    modal.Title = "OPS";
    modal.Description = "Não foi possível carregar os seus dados. Verifique sua conexão e tente novamente!";
    modal.OnClickContinueText = "Tentar Novamente!";
    modal.OnClickContinue = Keldrun::Action::Bind(this, &ProgressManager::ReadPlayerData);
    Keldrun::GenericModalController::ShowModal(modal);
}

void ProgressManager::PlayerDataDone() {
    // Counted here, on the one path that both good outcomes share, so a retry does not add
    // progress twice.
    UpdateProgress(1);
    Norv::Backend::GameController::Instance()->Preload();
    AskTitleData();
}

void ProgressManager::AskTitleData() {
    engine::Ref<ProgressManager> self(this);
    Norv::Backend::BackendCalls::GetTitleData(
        [self](const Json& data) {
            const Json* map = engine::JsonFind(data, "Data");
            // The settings are shared, so they are stored even when this component has gone. An
            // answer without "Data" is parsed as an empty object, and Setting then gives empty
            // strings.
            Controller::Settings = Controller::SettingsFromJson(map ? *map : Json::object(), "title data");
            if (auto* p = self.Get()) p->AskStatistics();
        },
        [](const BackendError& e) {
            NonFatal("Erro ao dados do jogo - Error: " + e.ErrorMessage);
            // The only failure in this chain that ends the game: nothing after it runs without the
            // title data.
            FeedbackLogin::QuitApplication();
        });
}

void ProgressManager::AskStatistics() {
    std::vector<std::string> names = {"Score", "Plays", "Loses"};
    // The ranking's statistic name comes from the title data, so it can change without a new
    // build. An empty name is not sent with the request.
    std::string ranking = Setting("UsedRanking");
    if (ranking.empty()) engine::Log::Warning("[Settings] No \"UsedRanking\": the weekly ranking is not read");
    else names.push_back(ranking);
    engine::Ref<ProgressManager> self(this);
    Norv::Backend::BackendCalls::GetPlayerStatistics(
        names,
        [self](const Json& data) {
            if (auto* p = self.Get()) p->OnStatistics(data);
        },
        [self](const BackendError& e) {
            NonFatal("Erro ao resgatar informações do Jogador - Error: " + e.ErrorMessage);
            // Statistics are not needed to play, so the chain goes on with the items. The step is
            // not counted, and the bar ends one step lower.
            if (auto* p = self.Get()) p->LoadItems();
        });
}

void ProgressManager::OnStatistics(const Json& data) {
    UpdateProgress(1);
    std::string ranking = Setting("UsedRanking");
    auto* c = Controller::Instance();
    const Json* list = engine::JsonFind(data, "Statistics");
    engine::JsonSource src{"statistics answer"};
    // Without a player or a list the values are skipped, but LoadItems below still runs; leaving
    // early here would stop the loading.
    if (c && c->currentPlayer && list && list->is_array())
        for (const Json& s : *list) {
            if (!s.is_object()) continue;
            std::string name = engine::JsonRead<std::string>(s, "StatisticName", "", src);
            int value = engine::JsonRead<int>(s, "Value", 0, src);
            if (name == "Score") c->SetScore(value);
            else if (name == "Plays") c->SetPlays(value);
            else if (name == "Loses") c->SetLoses(value);
            // A separate test, not another else: when the used ranking is "Score" itself, the same
            // value must set both the score and the ranking score.
            if (!ranking.empty() && name == ranking) c->SetScoreUsedRanking(value);
        }
    LoadItems();
}

void ProgressManager::LoadItems() {
    engine::Ref<ProgressManager> self(this);
    Norv::Backend::GameController::Instance()->LoadItems(
        [self](const Norv::Backend::GameController::ItemsByType& items) {
            auto* p = self.Get();
            // The first answer, good or bad, wins. A second one would refill the picture list and
            // count the step again.
            if (!p || p->itemsAnswered) return;
            p->itemsAnswered = true;
            p->UpdateProgress(1);
            p->pendingImages = ImageUrls(items);
            // Kept apart from the list, which shrinks with each download, because every picture's
            // share is worked out from the full count.
            p->imageCount = int(p->pendingImages.size());
            p->DownloadNext();
        },
        [self](const BackendError& e) {
            auto* p = self.Get();
            if (!p || p->itemsAnswered) return;
            p->itemsAnswered = true;
            engine::Log::Error("[Loading] Owned items: " + e.ErrorMessage);
            // Without items there are no pictures to fetch, so the loading goes straight to its
            // end.
            p->StartFinish();
        });
}

// Fetches one picture at a time: `done` counts the finished one and calls this method for the
// next, until the list is empty and StartFinish takes over.
void ProgressManager::DownloadNext() {
    if (pendingImages.empty()) {
        StartFinish();
        return;
    }
    // Taken from the back, so the list is worked through in reverse and removing an entry moves no
    // others.
    std::string url = pendingImages.back();
    pendingImages.pop_back();
    engine::Ref<ProgressManager> self(this);
    auto done = [self, url](bool ok) {
        auto* p = self.Get();
        if (!p) return;
        // A picture that did not come still counts, so the menu is always reached.
        if (!ok) engine::Log::Warning("[Loading] A picture did not arrive; going on");
        // imageCount cannot be zero here, since an address was just taken from the list. Example:
        // with 4 pictures each adds 0.25, so together they make one step.
        p->UpdateProgress(1.0f / float(p->imageCount));
        p->DownloadNext();
    };
    ImageFetch fetch = imageFetch ? imageFetch() : ImageFetch();
    // With no fetcher each picture counts as arrived. Posting `done` instead of calling it keeps a
    // long list from nesting one DownloadNext inside another.
    if (fetch) fetch(url, done);
    else engine::MainThreadDispatcher::Post([done] { done(true); });
}

void ProgressManager::StartFinish() {
    // Set before the routine starts, so a second call cannot show the avatar or load the menu
    // twice.
    if (finishing) return;
    finishing = true;
    StartCoroutine(Finish());
}

// Shows the avatar, then takes one of three roads to the menu: the one-time ranking notice,
// directly, or after asking for last week's position. Each branch ends the routine, so only one of
// them loads the menu.
engine::Routine ProgressManager::Finish() {
    auto* c = Controller::Instance();
    std::string name = c && c->currentPlayer ? c->currentPlayer->Name() : PlayerInfo::ReturnNameOldOurDevice();
    if (showAvatar) showAvatar(name);
    co_await engine::WaitForSecondsRealtime(AVATAR_SECONDS);

    if (engine::Preferences::GetInt(FIRST_TIME_WARNING_RANKING, 0) == 0) {
        // Saved before the dialog opens, so the notice does not come again even if the game is
        // closed while it is shown. On this first run the leaderboard is not asked and LAST_LOGIN
        // is not written.
        engine::Preferences::SetInt(FIRST_TIME_WARNING_RANKING, 1);
        engine::Preferences::Save();
        Keldrun::ModalStruct modal;
        modal.Title = "Você na televisão!!";
        modal.ListDescription = {
            "Que tal participar do\nVorna ou Quelta, com o\nBruvo Lanfreddi, no\nVarandel do Qal?",
            "Os melhores no ranking da\nsemana terão a chance de\nparticipar do Vorna ou\nQuelta, do Varandel!",
            "Toda semana uma nova chance!\nJogue, acumule pontos, suba\nno ranking e tenha a chance de\nparticipar do Varandel!"};
        modal.OnClickContinue = Keldrun::Action::Bind(this, &ProgressManager::LoadMainMenu);
        Keldrun::PagedModalController::ShowModal(modal);
        co_return;
    }

    // `now` can replace the clock; without it the local time is used.
    RankingWeek::LocalDateTime today = now ? now() : RankingWeek::LocalDateTime::Now();
    // A date that does not read counts as long ago, so last week's position is asked for.
    RankingWeek::LocalDateTime last =
        RankingWeek::ParseInvariant(engine::Preferences::GetString(LAST_LOGIN, LAST_LOGIN_DEFAULT)).value_or(RankingWeek::LocalDateTime{1, 1, 1});
    RankingWeek::LocalDateTime target = RankingWeek::NextResetTarget(today, RankingWeek::ParseDayOfWeek(Setting("DayOfWeekResetRanking")));
    // The last recorded date already lies in the week that ends at the next reset, so the position
    // of the week before needs no new request.
    if (RankingWeek::InWeekBefore(last, target)) {
        LoadMainMenu();
        co_return;
    }
    std::string ranking = Setting("UsedRanking");
    if (ranking.empty()) {
        LoadMainMenu();
        co_return;
    }
    AskLeaderboard(ranking, today);
}

// Two requests in a row: the first gives the board's current version and the player's value, the
// second asks for the version before it. Failure of either is logged and leads to the menu.
void ProgressManager::AskLeaderboard(const std::string& statistic, const RankingWeek::LocalDateTime& today) {
    engine::Ref<ProgressManager> self(this);
    auto toMenu = [self](const BackendError& e) {
        engine::Log::Warning("[Ranking] Leaderboard: " + e.ErrorMessage);
        if (auto* p = self.Get()) p->LoadMainMenu();
    };
    Norv::Backend::BackendCalls::GetLeaderboardAroundPlayer(
        statistic, 1, std::nullopt,
        [self, statistic, today, toMenu](const Json& first) {
            engine::JsonSource src{"leaderboard answer"};
            int version = engine::JsonRead<int>(first, "Version", 0, src);
            const Json* entry = FirstEntry(first);
            // No entry is a week without points.
            int value = entry ? engine::JsonRead<int>(*entry, "StatValue", 0, src) : 0;
            Norv::Backend::BackendCalls::GetLeaderboardAroundPlayer(
                statistic, 1, version > 0 ? version - 1 : 0,
                [self, value, today](const Json& second) {
                    // Written only when both answers have come; after a failure the old date stays
                    // and the next start asks again. It is saved before the component is checked,
                    // so the date is kept even when the scene has gone.
                    engine::Preferences::SetString(LAST_LOGIN, today.ToInvariantString());
                    engine::Preferences::Save();
                    auto* p = self.Get();
                    if (!p) return;
                    const Json* previous = FirstEntry(second);
                    // Nothing is logged when the current value is 0 or the player has no entry in
                    // the version asked for.
                    if (value == 0 || !previous) {
                        p->LoadMainMenu();
                        return;
                    }
                    engine::JsonSource s{"leaderboard answer"};
                    // Positions count from 0, so a Position of 2 is logged as 3º.
                    int position = engine::JsonRead<int>(*previous, "Position", 0, s) + 1;
                    // The position dialog comes with the ranking screens; until then it is logged.
                    engine::Log::Info("[Ranking] Last week's position: " + std::to_string(position) + "º");
                    p->LoadMainMenu();
                },
                toMenu);
        },
        toMenu);
}

// Single mode replaces the loading scene, which ends the chain.
void ProgressManager::LoadMainMenu() {
    Keldrun::FadeManager::LoadScene(Keldrun::SceneName::MainMenu, engine::LoadSceneMode::Single, {}, FADE_SECONDS,
                                    Keldrun::FadeImageMode::VornaOuQuelta);
}
