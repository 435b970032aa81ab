/*
 * Decides whether an address may be opened and passes it to a replaceable launcher. Open runs
 * IsWebUrl first, so the launcher gets addresses that passed that check. SetOpener, ResetOpener
 * and Open share the one function object in Slot, which starts out as DesktopOpen.
 */
#include "foundation/links/UrlOpener.h"

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>

#include "engine/core/Log.h"

namespace {

UrlOpener::Opener& Slot() {
    static UrlOpener::Opener opener = UrlOpener::DesktopOpen;
    return opener;
}

bool StartsWithNoCase(const std::string& s, const char* prefix) {
    size_t i = 0;
    for (; prefix[i]; ++i)
        if (i >= s.size() || std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

}  // namespace

bool UrlOpener::IsWebUrl(const std::string& url) {
    size_t rest;
    if (StartsWithNoCase(url, "https://")) rest = 8;
    else if (StartsWithNoCase(url, "http://")) rest = 7;
    else return false;
    if (rest >= url.size() || url[rest] == '/' || url[rest] == '?' || url[rest] == '#') return false;  // no host
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7F) return false;
    return true;
}

bool UrlOpener::Open(const std::string& url) {
    if (!IsWebUrl(url)) {
        engine::Log::Warning("[Links] Not a web address, not opened: " + url.substr(0, 200));
        return false;
    }
    Opener& opener = Slot();
    // An empty opener gives false here, where calling it would throw.
    return opener && opener(url);
}

void UrlOpener::SetOpener(Opener opener) { Slot() = std::move(opener); }
void UrlOpener::ResetOpener() { Slot() = DesktopOpen; }

bool UrlOpener::DesktopOpen(const std::string& url) {
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((!display || !*display) && (!wayland || !*wayland)) {
        engine::Log::Info("[Links] No desktop to open " + url);
        return false;
    }
    // Everything the child needs is prepared before fork: after it only exec and _exit run.
    std::string program = "xdg-open";
    std::string arg = url;
    char* argv[] = {program.data(), arg.data(), nullptr};
    pid_t child = fork();
    if (child < 0) {
        engine::Log::Warning("[Links] Could not start xdg-open");
        return false;
    }
    if (child == 0) {
        // The middle process exits at once, so the browser launcher is never left a zombie.
        if (fork() == 0) {
            // execvp returns only on failure, and _exit then ends the copy without running the
            // parent's exit handlers.
            execvp(argv[0], argv);
            _exit(127);
        }
        _exit(0);
    }
    int status = 0;
    // A signal can interrupt the wait, so it is retried; it covers just the short-lived middle
    // process, not xdg-open.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
