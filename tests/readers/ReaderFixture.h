#pragma once
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "tests/support/TempFolder.h"

namespace readertest {

// An assets root of its own in the temp folder, for files written by the test.
class TempAssets : public ::testing::Test {
protected:
    void SetUp() override {
        saved = engine::Resources::Root();
        dir = testsupport::TempFolderFor("reader_assets");
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        engine::Resources::SetRoot(dir);
    }
    void TearDown() override {
        engine::Resources::SetRoot(saved);
        std::filesystem::remove_all(dir);
    }
    void Write(const std::string& relative, const std::string& text) {
        auto path = dir / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    std::filesystem::path saved, dir;
};

inline std::string Lines(const engine::LogCapture& log) {
    std::string out;
    for (auto& l : log.Lines()) out += "  " + l.text + "\n";
    return out;
}

// One way to spoil a good document, the log line it must cause (nullptr: none), and what
// the reader must have made of it.
template <class R>
struct Damage {
    const char* what;
    std::function<void(nlohmann::json&)> spoil;
    const char* logged;
    std::function<void(const R&)> check;
};

template <class R>
void RunDamages(const nlohmann::json& good, const std::vector<Damage<R>>& cases,
                const std::function<R(const nlohmann::json&)>& read) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        nlohmann::json j = good;
        c.spoil(j);
        engine::LogCapture log;
        R result = read(j);
        if (c.logged) {
            EXPECT_TRUE(log.Contains(c.logged)) << "expected \"" << c.logged << "\" in\n" << Lines(log);
        } else {
            EXPECT_TRUE(log.Lines().empty()) << Lines(log);
        }
        c.check(result);
    }
}

// A list or object nested `depth` deep, built without recursion.
inline nlohmann::json NestedValue(int depth) {
    nlohmann::json v = nlohmann::json::array();
    for (int i = 1; i < depth; ++i) v = nlohmann::json::array({std::move(v)});
    return v;
}

inline const double INF = std::numeric_limits<double>::infinity();

}  // namespace readertest
