#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "backend/BackendRecords.h"
#include "backend/RankingWeek.h"
#include "backend/StoreTypes.h"
#include "engine/core/Engine.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

// The initial loading scene after the login: account name, stored player record, title data,
// statistics, owned items and their pictures, a bar over four steps, the avatar for 3 s, then
// the ranking introduction, last week's position or nothing, and the main menu.
class ProgressManager : public engine::Component {
public:
    static constexpr const char* FIRST_TIME_WARNING_RANKING = "FIRST_TIME_WARNING_RANKING";
    static constexpr const char* LAST_LOGIN = "LAST_LOGIN";
    static constexpr const char* LAST_LOGIN_DEFAULT = "2000-01-01";
    static constexpr double AVATAR_SECONDS = 3;
    static constexpr float FADE_SECONDS = 0.5f;

    // Fetches one picture and answers once whether it arrived.
    using ImageFetch = std::function<void(const std::string& url, std::function<void(bool)> done)>;

    float _currentProgress = 0;
    int _totalProgress = 4;
    engine::Ref<engine::Slider> sliderProgress;
    engine::Ref<engine::Text> textSliderProgress;
    // Shows the player's avatar and name on the loading screen (the scene sets it).
    std::function<void(const std::string& name)> showAvatar;
    // The picture cache; none: every picture counts as arrived.
    static inline std::function<ImageFetch()> imageFetch;
    // The wall clock (tests set it).
    static inline std::function<RankingWeek::LocalDateTime()> now;

    void UpdateProgress(float value);
    // The pictures of every owned item, categories in order, items and images in list order.
    static std::vector<std::string> ImageUrls(const std::map<StoreTypes, std::vector<Norv::Backend::CatalogItemRecord>>& items);

protected:
    void OnEnable() override;

private:
    void OnLogin(const StructLoginResult& result);
    void AskAccountName();
    void ReadPlayerData();
    void OnPlayerData(const Norv::Backend::GetDataResponse& response);
    void PlayerDataDone();
    void ShowRetry(const std::string& why);
    void AskTitleData();
    void AskStatistics();
    void OnStatistics(const nlohmann::json& data);
    void LoadItems();
    void DownloadNext();
    void StartFinish();
    engine::Routine Finish();
    void AskLeaderboard(const std::string& statistic, const RankingWeek::LocalDateTime& today);
    void LoadMainMenu();

    bool itemsAnswered = false;
    bool finishing = false;
    std::vector<std::string> pendingImages;
    int imageCount = 0;
};
