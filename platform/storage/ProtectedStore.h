#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace platform {

// Small secrets of this device (the device account, sign-in tokens): text values by key, kept
// apart from the plain preferences. Values are never written to the log.
class IProtectedStore {
public:
    virtual ~IProtectedStore() = default;
    virtual std::optional<std::string> Get(const std::string& key) const = 0;
    // False when the value could not be kept (the file could not be written).
    virtual bool Set(const std::string& key, const std::string& value) = 0;
    virtual bool Remove(const std::string& key) = 0;
    virtual bool Clear() = 0;

    // The running engine's store (memory until one is set), so runs and tests share nothing.
    static IProtectedStore& Shared();
    static void SetShared(std::shared_ptr<IProtectedStore> store);
};

class MemoryProtectedStore : public IProtectedStore {
public:
    std::optional<std::string> Get(const std::string& key) const override;
    bool Set(const std::string& key, const std::string& value) override;
    bool Remove(const std::string& key) override;
    bool Clear() override;

protected:
    std::map<std::string, std::string> values;
};

// One JSON object of texts in a file only its owner may read or write (mode 0600), replaced
// whole by rename on every change. A file that cannot be read is moved aside to
// `<file>.unreadable` with an error line, and the store starts empty.
class FileProtectedStore : public MemoryProtectedStore {
public:
    static constexpr const char* FILE_NAME = "protected.json";
    static constexpr std::uintmax_t MAX_BYTES = 1u << 20;

    explicit FileProtectedStore(std::filesystem::path file);
    bool Set(const std::string& key, const std::string& value) override;
    bool Remove(const std::string& key) override;
    bool Clear() override;
    const std::filesystem::path& File() const { return file; }

private:
    void Load();
    bool Write();
    std::filesystem::path file;
};

}  // namespace platform
