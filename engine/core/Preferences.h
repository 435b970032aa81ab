#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <variant>

namespace engine {

// Key-value preference store (int, float, string).
class IPreferenceStore {
public:
    using Value = std::variant<int, float, std::string>;
    virtual ~IPreferenceStore() = default;
    virtual bool HasKey(const std::string& key) const = 0;
    virtual const Value* Find(const std::string& key) const = 0;
    virtual void Set(const std::string& key, Value v) = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void DeleteAll() = 0;
    virtual bool Save() = 0;
};

class MemoryPreferenceStore : public IPreferenceStore {
public:
    bool HasKey(const std::string& key) const override { return values.count(key) > 0; }
    const Value* Find(const std::string& key) const override;
    void Set(const std::string& key, Value v) override { values[key] = std::move(v); }
    void DeleteKey(const std::string& key) override { values.erase(key); }
    void DeleteAll() override { values.clear(); }
    bool Save() override { ++saves; return true; }
    int SaveCount() const { return saves; }

protected:
    std::map<std::string, Value> values;
    int saves = 0;
};

// Kept as one JSON object in a file, written atomically (temporary file, then rename).
// A file that cannot be read is moved aside and the store starts empty.
class JsonFilePreferenceStore : public MemoryPreferenceStore {
public:
    explicit JsonFilePreferenceStore(std::filesystem::path file);
    bool Save() override;
    const std::filesystem::path& File() const { return file; }

private:
    void Load();
    std::filesystem::path file;
};

// The user's data directory for `appName` ($XDG_DATA_HOME or ~/.local/share).
std::filesystem::path UserDataDirectory(const std::string& appName);

// Static access to the running engine's store, with typed reads and defaults.
class Preferences {
public:
    static IPreferenceStore& Store();
    static void SetStore(std::shared_ptr<IPreferenceStore> s);
    static int GetInt(const std::string& key, int def = 0);
    static float GetFloat(const std::string& key, float def = 0);
    static std::string GetString(const std::string& key, const std::string& def = "");
    static void SetInt(const std::string& key, int v) { Store().Set(key, v); }
    static void SetFloat(const std::string& key, float v) { Store().Set(key, v); }
    static void SetString(const std::string& key, const std::string& v) { Store().Set(key, v); }
    static bool HasKey(const std::string& key) { return Store().HasKey(key); }
    static void DeleteKey(const std::string& key) { Store().DeleteKey(key); }
    static void DeleteAll() { Store().DeleteAll(); }
    static bool Save() { return Store().Save(); }
};

}  // namespace engine
