#pragma once
#include <filesystem>
#include <map>
#include <mutex>
#include <string>

namespace platform {

// Stand-in for the crash-report, analytics and push services: one JSON line per report in
// <directory>/<name>.log. Fields whose names look like secrets (tokens, tickets, passwords,
// keys) are written as "(hidden)". Without a directory nothing is written.
class LocalReportLog {
public:
    explicit LocalReportLog(std::string name) : name(std::move(name)) {}

    static LocalReportLog& Crash();
    static LocalReportLog& Analytics();
    static LocalReportLog& Push();
    // The folder of all three; empty turns them off.
    static void SetDirectory(std::filesystem::path directory);

    // False when nothing was written (no folder, or the file would not open).
    bool Write(const std::string& kind, const std::string& message, const std::map<std::string, std::string>& fields = {});
    std::filesystem::path File() const;
    static bool IsSecretName(const std::string& field);

private:
    std::string name;
    std::mutex lock;
};

}  // namespace platform
