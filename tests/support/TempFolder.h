#pragma once
#include <unistd.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

namespace testsupport {

// A folder under the temp folder that no other test process uses: the running test's name
// plus this process's id. Test runs from other checkouts share /tmp, so a name from the test
// alone is removed or rewritten under a test still reading it.
inline std::filesystem::path TempFolderFor(const std::string& prefix) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info ? std::string(info->test_suite_name()) + "_" + info->name() : "none";
    for (char& c : name)
        if (c == '/') c = '_';
    return std::filesystem::temp_directory_path() / (prefix + "_" + name + "_" + std::to_string(::getpid()));
}

}  // namespace testsupport
