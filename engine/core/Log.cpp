/*
 * Passes each log line to the live captures and, when the level and switch allow, to stderr. A
 * capture registers its address on construction and removes it on destruction, and one mutex
 * guards that list as well as the writing of a line.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace engine {
namespace {
// Function-local statics are built on first use, so a line logged during static initialization
// still finds them.
std::mutex& LogMutex() {
    static std::mutex m;
    return m;
}
std::vector<LogCapture*>& Captures() {
    static std::vector<LogCapture*> c;
    return c;
}
LogLevel g_consoleLevel = LogLevel::Info;
bool g_consoleEnabled = true;
const char* LevelName(LogLevel l) {
    switch (l) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}
}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    std::lock_guard lock(LogMutex());
    // Captures come before the console filter, so they also get muted lines.
    for (LogCapture* c : Captures()) c->lines.push_back({level, std::string(text)});
    if (g_consoleEnabled && level >= g_consoleLevel)
        std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), int(text.size()), text.data());
}

void Log::SetConsoleLevel(LogLevel level) { g_consoleLevel = level; }
void Log::SetConsoleEnabled(bool on) { g_consoleEnabled = on; }

LogCapture::LogCapture() {
    std::lock_guard lock(LogMutex());
    Captures().push_back(this);
}
LogCapture::~LogCapture() {
    std::lock_guard lock(LogMutex());
    auto& c = Captures();
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
}
bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }
int LogCapture::Count(std::string_view text) const {
    // Counts lines, not occurrences: a line holding the text twice adds one.
    return int(std::count_if(lines.begin(), lines.end(), [&](const LogLine& l) { return l.text.find(text) != std::string::npos; }));
}
bool LogCapture::HasErrors() const {
    return std::any_of(lines.begin(), lines.end(), [](const LogLine& l) { return l.level == LogLevel::Error; });
}

}  // namespace engine
