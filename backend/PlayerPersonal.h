#pragma once
#include <optional>
#include <string>

// Personal data for the ranking prize; each field is absent until the personal-data form fills it.
class PlayerPersonal {
public:
    std::optional<std::string> Name;
    std::optional<std::string> DateBirth;
    std::optional<std::string> Tel;

    bool operator==(const PlayerPersonal&) const = default;
};
