/*
 * Appends reports as JSON lines to one file per log name. The named logs are created on first use
 * and share a single directory, which File() combines with the log's name on each call, so a
 * changed directory applies from the next report. One mutex guards that directory and another in
 * each log keeps its lines from interleaving.
 */
#include "platform/reports/LocalReportLog.h"

#include "engine/core/JsonText.h"
#include <algorithm>
#include <chrono>
#include <fstream>

#include <nlohmann/json.hpp>

namespace platform {

namespace {
std::mutex directoryLock;
std::filesystem::path& Directory() {
    // Callers hold directoryLock while they use the returned reference, since it is the shared
    // path itself.
    static std::filesystem::path directory;
    return directory;
}
}  // namespace

LocalReportLog& LocalReportLog::Crash() {
    static LocalReportLog log("crash");
    return log;
}
LocalReportLog& LocalReportLog::Analytics() {
    static LocalReportLog log("analytics");
    return log;
}
LocalReportLog& LocalReportLog::Push() {
    static LocalReportLog log("push");
    return log;
}

void LocalReportLog::SetDirectory(std::filesystem::path directory) {
    std::lock_guard guard(directoryLock);
    Directory() = std::move(directory);
}

std::filesystem::path LocalReportLog::File() const {
    std::lock_guard guard(directoryLock);
    return Directory().empty() ? std::filesystem::path() : Directory() / (name + ".log");
}

bool LocalReportLog::IsSecretName(const std::string& field) {
    std::string lower = field;
    // The unsigned char parameter matters: tolower is undefined for negative char values.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    // Matches anywhere in the name, so "sessionId" is hidden, and so is "keyboard".
    for (const char* word : {"token", "ticket", "password", "secret", "authorization", "session", "key"})
        if (lower.find(word) != std::string::npos) return true;
    return false;
}

bool LocalReportLog::Write(const std::string& kind, const std::string& message, const std::map<std::string, std::string>& fields) {
    // File() has released directoryLock by the time lock is taken, so the two are never held
    // together.
    auto path = File();
    if (path.empty()) return false;
    nlohmann::json line = {
        {"time", std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count()},
        {"kind", kind},
        {"message", message}};
    for (const auto& [k, v] : fields) line["fields"][k] = IsSecretName(k) ? "(hidden)" : v;
    std::lock_guard guard(lock);
    std::error_code ec;
    // An error here is not checked, because a missing folder makes the open below fail.
    std::filesystem::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::app);
    if (!out) return false;
    out << engine::DumpJson(line) << "\n";
    return static_cast<bool>(out);
}

}  // namespace platform
