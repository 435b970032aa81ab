/*
 * Keeps key/value texts in a map, either in memory only or mirrored to a JSON file. The file store
 * reads its file once, in the constructor; after that Get is answered from the map, and a change
 * updates the map first and then rewrites the whole file through a temporary one. Shared() and
 * SetShared() work on a holder that belongs to the current engine, or to the process when there is
 * none.
 */
#include "platform/storage/ProtectedStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/JsonRead.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"

namespace platform {

namespace {
struct SharedHolder {
    // Starts with a memory store so that Shared() has something to dereference before SetShared is
    // called.
    std::shared_ptr<IProtectedStore> store = std::make_shared<MemoryProtectedStore>();
};
// Outside an engine (tools, tests without one) a single memory store serves.
SharedHolder& Holder() {
    if (engine::Engine::Exists()) return engine::Engine::Current().Local<SharedHolder>();
    static SharedHolder orphan;
    return orphan;
}
}  // namespace

IProtectedStore& IProtectedStore::Shared() { return *Holder().store; }
void IProtectedStore::SetShared(std::shared_ptr<IProtectedStore> store) {
    // Null puts a fresh, empty memory store in place. The holder lets go of the previous store, so
    // a reference taken earlier from Shared() stays valid only while someone else owns that store.
    Holder().store = store ? std::move(store) : std::make_shared<MemoryProtectedStore>();
}

std::optional<std::string> MemoryProtectedStore::Get(const std::string& key) const {
    auto it = values.find(key);
    if (it == values.end()) return std::nullopt;
    return it->second;
}
bool MemoryProtectedStore::Set(const std::string& key, const std::string& value) {
    values[key] = value;
    return true;
}
bool MemoryProtectedStore::Remove(const std::string& key) {
    values.erase(key);
    return true;
}
bool MemoryProtectedStore::Clear() {
    values.clear();
    return true;
}

FileProtectedStore::FileProtectedStore(std::filesystem::path f) : file(std::move(f)) { Load(); }

void FileProtectedStore::Load() {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return;
    // Renaming keeps the bad file's contents, which the next Write would otherwise replace.
    auto moveAside = [&](const std::string& why) {
        std::filesystem::path aside = file;
        aside += ".unreadable";
        std::error_code rec;
        std::filesystem::rename(file, aside, rec);
        // The name only: what the file held stays out of the log.
        engine::Log::Error("[Storage] " + file.filename().string() + " could not be read (" + why + "); moved to " +
                           aside.filename().string() + " and starting empty");
    };
    auto size = std::filesystem::file_size(file, ec);
    // The size is tested before reading, so a file over 1048576 bytes is never pulled into memory.
    if (ec || size > MAX_BYTES) {
        moveAside(ec ? "no size" : "too large");
        return;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        moveAside("cannot open");
        return;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string whyNot;
    auto json = engine::ParseJsonLimited(text.str(), &whyNot);
    if (!json || !json->is_object()) {
        moveAside(json ? "not an object" : whyNot);
        return;
    }
    // Entries that are not strings are skipped, and they disappear from the file at the next
    // Write, which saves just this map.
    for (auto it = json->begin(); it != json->end(); ++it)
        if (it->is_string()) values[it.key()] = it->get<std::string>();
}

bool FileProtectedStore::Write() {
    nlohmann::json j = nlohmann::json::object();
    for (const auto& [k, v] : values) j[k] = v;
    std::string text = engine::DumpJson(j);
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    // The temporary file sits beside the target so that the rename stays within one filesystem and
    // swaps the contents in a single step. A leftover one keeps its old mode through open, hence
    // the fchmod after it.
    std::filesystem::path temp = file;
    temp += ".tmp";
    // Made private from the start: never a moment when others may read it.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        engine::Log::Error("[Storage] cannot write " + temp.filename().string() + ": " + std::strerror(errno));
        return false;
    }
    ::fchmod(fd, 0600);
    size_t done = 0;
    bool ok = true;
    // write may accept only part of the text, or be interrupted by a signal before taking any, so
    // the loop continues from done.
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        done += size_t(n);
    }
    // ok comes last in these conditions so that fsync and close run even after a failed write.
    // Syncing before the rename keeps a crash from leaving the final name on incomplete data.
    ok = ::fsync(fd) == 0 && ok;
    ok = ::close(fd) == 0 && ok;
    if (ok && ::rename(temp.c_str(), file.c_str()) != 0) ok = false;
    if (!ok) {
        engine::Log::Error("[Storage] cannot replace " + file.filename().string() + ": " + std::strerror(errno));
        std::filesystem::remove(temp, ec);
    }
    return ok;
}

bool FileProtectedStore::Set(const std::string& key, const std::string& value) {
    // The map changes even if the file cannot be written: after a false result Get still returns
    // the new value, and a later successful Write saves it.
    MemoryProtectedStore::Set(key, value);
    return Write();
}
bool FileProtectedStore::Remove(const std::string& key) {
    // An absent key already counts as removed, so the file is not rewritten.
    if (!values.count(key)) return true;
    MemoryProtectedStore::Remove(key);
    return Write();
}
bool FileProtectedStore::Clear() {
    MemoryProtectedStore::Clear();
    return Write();
}

}  // namespace platform
