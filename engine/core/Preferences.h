#pragma once
#include "engine/core/JsonRead.h"
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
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
// Reading never loses what the file holds: every member is kept as it was read and written
// back unchanged until it is set; members of a kind the store does not read (null, true, a
// list, a number out of range) stay in the file and read as missing. A damaged file is
// copied aside (`<file>.corrupt-<n>`, the last few kept), every member that still reads is
// salvaged, and the file itself is not written over until a value changes.
class JsonFilePreferenceStore : public MemoryPreferenceStore {
public:
    static constexpr int MAX_DEPTH = JSON_MAX_DEPTH;
    static constexpr std::uintmax_t MAX_BYTES = 16u << 20;
    static constexpr int KEPT_DAMAGED_COPIES = 5;

    explicit JsonFilePreferenceStore(std::filesystem::path file);
    // A float that is not finite is refused (JSON cannot hold it).
    void Set(const std::string& key, Value v) override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    // False (and logged) when the file could not be written; never throws, never leaves the
    // temporary file behind.
    bool Save() override;
    const std::filesystem::path& File() const { return file; }
    // The file failed to read and has not been written since.
    bool Damaged() const { return damaged; }

private:
    void Load();
    bool ReadWhole(const std::string& text);
    void Salvage(const std::string& text);
    void Adopt(const std::string& key, const nlohmann::json& value);
    void KeepDamagedCopy(const std::string& bytes);
    bool Write();

    std::filesystem::path file;
    std::map<std::string, std::string> kept;  // members as read (JSON text), until set
    bool damaged = false;
    bool dirty = false;
};

// The user's data directory for `appName` ($XDG_DATA_HOME or ~/.local/share).
std::filesystem::path UserDataDirectory(const std::string& appName);

// Static access to the running engine's store, with typed reads and defaults. A read takes
// what converts without loss: a float key also reads an int or a number written as text, an
// int key an integral float or an integer written as text.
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
