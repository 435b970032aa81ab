#pragma once
#include <functional>
#include <string>

// Opens web pages in the system browser. Tests and headless runs swap the opener.
class UrlOpener {
public:
    // Returns whether the page was handed on.
    using Opener = std::function<bool(const std::string& url)>;

    // Only absolute http(s) addresses with a host and no spaces or control characters are
    // handed to the opener; anything else is refused and logged.
    static bool Open(const std::string& url);
    static bool IsWebUrl(const std::string& url);

    static void SetOpener(Opener opener);
    // Back to the desktop opener.
    static void ResetOpener();
    // xdg-open started directly (no shell) with the address as its only argument; does
    // nothing without a display.
    static bool DesktopOpen(const std::string& url);
};
