/*
 * Loads a key after checking in turn that the path is a regular file, that group and others hold
 * no permission bits on it, and that the trimmed content is long enough; the first failed check
 * ends the read with its reason.
 */
#include "platform/backend/TicketKeyFile.h"

#include <sys/stat.h>

#include <fstream>
#include <sstream>

namespace platform {

std::optional<std::string> ReadTicketKeyFile(const std::string& path, std::string* whyNot) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        if (whyNot) *whyNot = "the key file is missing";
        return std::nullopt;
    }
    if ((info.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
        if (whyNot) *whyNot = "the key file may be read by others (it must be mode 0600)";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    std::string key = text.str();
    while (!key.empty() && (key.back() == '\n' || key.back() == '\r')) key.pop_back();
    // Counted after trimming: 15 characters and a newline fill 16 bytes on disk but are refused.
    if (key.size() < 16) {
        if (whyNot) *whyNot = "the key is shorter than 16 bytes";
        return std::nullopt;
    }
    return key;
}

}  // namespace platform
