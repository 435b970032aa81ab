/*
 * Stores preferences as typed values in memory, optionally backed by a JSON file, and converts
 * them on reading. The file store holds two maps: the values it understands, and the JSON text of
 * each member as read, which takes precedence when the file is written. Loading tries the whole
 * file first and falls back to salvaging single members after copying the bytes aside. Changes
 * only mark the store dirty; nothing reaches the disk until Save. The static accessors go through
 * one replaceable store, which is never null.
 */
#include "engine/core/Preferences.h"

#include "engine/core/JsonRead.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "engine/core/JsonText.h"
#include "engine/core/Log.h"

namespace engine {

namespace fs = std::filesystem;
using nlohmann::json;

const IPreferenceStore::Value* MemoryPreferenceStore::Find(const std::string& key) const {
    auto it = values.find(key);
    return it == values.end() ? nullptr : &it->second;
}

namespace {

constexpr const char* DAMAGED_SUFFIX = ".corrupt-";

// Both int limits are exact in a double, so the comparison is exact too; comparing as float would
// round the upper limit up to 2147483648.
bool FitsInt(double d) { return d >= double(std::numeric_limits<int>::min()) && d <= double(std::numeric_limits<int>::max()); }
bool FitsFloat(double d) { return std::isfinite(d) && std::fabs(d) <= double(std::numeric_limits<float>::max()); }

// The number a whole text spells, if any (locale-free).
std::optional<double> NumberIn(const std::string& s) {
    double d = 0;
    auto [end, err] = std::from_chars(s.data(), s.data() + s.size(), d);
    // The whole text must be used, so "1.5x" gives nothing. The finite check is needed because
    // from_chars also accepts "inf" and "nan".
    if (err != std::errc() || end != s.data() + s.size() || !std::isfinite(d)) return std::nullopt;
    return d;
}

// What the store reads from a member; nothing for a kind it does not read.
std::optional<IPreferenceStore::Value> Understood(const json& v) {
    if (v.is_number_integer()) {
        // The library counts unsigned numbers as integers too, so they are split off first: a
        // value above the int64 range would turn negative if read as int64_t. 2147483647 is read,
        // 2147483648 gives nothing.
        if (v.is_number_unsigned()) {
            auto u = v.get<uint64_t>();
            if (u <= uint64_t(std::numeric_limits<int>::max())) return int(u);
            return std::nullopt;
        }
        auto i = v.get<int64_t>();
        if (i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max()) return int(i);
        return std::nullopt;
    }
    if (v.is_number_float()) {
        double d = v.get<double>();
        if (FitsFloat(d)) return float(d);
        return std::nullopt;
    }
    if (v.is_string()) return v.get<std::string>();
    return std::nullopt;
}

// The default case can speak of numbers because Adopt asks only about values Understood turned
// down, and strings are never turned down.
const char* KindOf(const json& v) {
    switch (v.type()) {
        case json::value_t::null: return "null";
        case json::value_t::boolean: return "a boolean";
        case json::value_t::array: return "a list";
        case json::value_t::object: return "an object";
        default: return "a number out of range";
    }
}

// A float written with the fewest digits that read back as the same float (0.1f as 0.1).
json FloatJson(float f) {
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, f);
    // Widening 0.1f directly would be written as 0.10000000149011612. Going through the shortest
    // text gives the double nearest 0.1, which prints as 0.1.
    double d = f;
    std::from_chars(buf, res.ptr, d);
    return d;
}

struct ToJson {
    json operator()(int i) const { return i; }
    json operator()(float f) const { return FloatJson(f); }
    json operator()(const std::string& s) const { return s; }
};

// Invalid UTF-8 sequences become U+FFFD; everything else is unchanged.
std::string RepairUtf8(const std::string& s) {
    // The whole text is wrapped as one JSON string: dumping replaces the broken sequences, and
    // parsing that string back undoes the escapes the dump added.
    json parsed = json::parse(DumpJson(json(s)), nullptr, false);
    return parsed.is_string() ? parsed.get<std::string>() : std::string();
}

// Follows a JSON text byte by byte, telling what lies inside a string (quotes included).
struct StringTracker {
    // Bytes must be fed in order, starting outside a string. The escape flag lasts one byte, so in
    // "a\"b" the middle quote does not end the string.
    bool inString = false, escaped = false;
    bool Inside(char c) {
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
            return true;
        }
        return inString = c == '"';
    }
};

// Deepest nesting of lists and objects, outside strings (no recursion, so any depth is safe).
// End of the member that starts at `i`: the ',' or the closing '}' at its own level, or the
// end of the text. Strings and nesting are skipped over.
size_t MemberEnd(const std::string& t, size_t i) {
    // For "a":[1,2],"b":3 from index 0, the comma at 6 lies at depth 1 and is passed over; the one
    // at 9 is at depth 0 and is returned.
    int depth = 0;
    StringTracker strings;
    for (; i < t.size(); ++i) {
        char c = t[i];
        if (strings.Inside(c)) continue;
        if (c == '{' || c == '[') ++depth;
        else if (c == '}' || c == ']') {
            if (depth == 0) return i;
            --depth;
        } else if (c == ',' && depth == 0) return i;
    }
    return t.size();
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::optional<std::string> ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream ss;
    ss << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return ss.str();
}

}  // namespace

JsonFilePreferenceStore::JsonFilePreferenceStore(fs::path f) : file(std::move(f)) {
    try {
        Load();
    } catch (const std::exception& e) {
        // Only allocation can get here; whatever was read so far is kept.
        damaged = true;
        Log::Error("Preferences file " + file.string() + " could not be read: " + e.what());
    }
}

// A missing file leaves the store empty but not damaged, so the first Save can create it.
void JsonFilePreferenceStore::Load() {
    std::error_code ec;
    auto status = fs::status(file, ec);
    if (ec || !fs::exists(status)) return;
    if (!fs::is_regular_file(status)) {
        damaged = true;
        Log::Warning("Preferences file " + file.string() + " is not a regular file; starting from defaults");
        return;
    }
    auto size = fs::file_size(file, ec);
    if (ec || size > MAX_BYTES) {
        damaged = true;
        Log::Warning("Preferences file " + file.string() + " is too large to read (" + std::to_string(size) +
                     " bytes); starting from defaults");
        return;
    }
    auto bytes = ReadBytes(file);
    if (!bytes) {
        damaged = true;
        Log::Warning("Preferences file " + file.string() + " could not be read; starting from defaults");
        return;
    }
    if (ReadWhole(*bytes)) return;
    damaged = true;
    // The copy is made before salvaging, so the bytes are already set aside when members get
    // dropped. An empty file has nothing to copy but still counts as damaged.
    if (!bytes->empty()) KeepDamagedCopy(*bytes);
    Salvage(*bytes);
    Log::Warning("Preferences file " + file.string() + " could not be read whole; kept " +
                 std::to_string(values.size()) + " readable values, the rest start from defaults");
}

// Adopts nothing unless the whole text parses to an object, so after a false return Salvage starts
// with empty maps.
bool JsonFilePreferenceStore::ReadWhole(const std::string& text) {
    auto parsed = ParseJsonLimited<json>(text, nullptr, MAX_DEPTH);
    if (!parsed || !parsed->is_object()) return false;
    json& j = *parsed;
    for (auto it = j.begin(); it != j.end(); ++it) Adopt(it.key(), it.value());
    return true;
}

// Reads member by member; a member that does not read (a stray byte, cut short, nested too
// deep) is dropped on its own. Broken UTF-8 in names and texts reads as U+FFFD.
void JsonFilePreferenceStore::Salvage(const std::string& bytes) {
    const std::string t = RepairUtf8(bytes);
    size_t i = 0;
    while (i < t.size() && IsSpace(t[i])) ++i;
    if (i >= t.size() || t[i] != '{') return;
    ++i;
    // Each pass moves forward: the byte at i is not a comma or a closing bracket once the checks
    // below are passed, so MemberEnd returns a later index.
    while (i < t.size()) {
        while (i < t.size() && (IsSpace(t[i]) || t[i] == ',')) ++i;
        if (i >= t.size() || t[i] == '}' || t[i] == ']') break;
        size_t end = MemberEnd(t, i);
        // Braces turn the piece into an object of its own, so the parser can judge it apart from
        // its neighbours. Exactly one member must come out of it.
        std::string member = "{" + t.substr(i, end - i) + "}";
        bool read = false;
        if (auto one = ParseJsonLimited<json>(member, nullptr, MAX_DEPTH)) {
            if (one->is_object() && one->size() == 1) {
                Adopt(one->begin().key(), one->begin().value());
                read = true;
            }
        }
        if (!read) Log::Warning("Preferences file " + file.string() + ": dropped an unreadable entry at byte " + std::to_string(i));
        i = end;
        if (i < t.size() && t[i] == ',') ++i;
    }
}

void JsonFilePreferenceStore::Adopt(const std::string& key, const json& value) {
    // The text is kept for every kind, including those not read, so that Write can put the member
    // back.
    kept[key] = DumpJson(value);
    if (auto v = Understood(value)) {
        values[key] = std::move(*v);
        return;
    }
    // Salvage can meet a name twice. With "a":1 followed by "a":null the later one wins, so the
    // earlier 1 must not stay readable.
    values.erase(key);
    Log::Warning("Preferences: \"" + key + "\" holds " + KindOf(value) + ", which is not read; kept as it is");
}

// Copies the damaged bytes to the next free numbered name, unless the newest copy already holds
// them, and drops the oldest copies beyond the ones kept.
void JsonFilePreferenceStore::KeepDamagedCopy(const std::string& bytes) {
    std::error_code ec;
    const std::string prefix = file.filename().string() + DAMAGED_SUFFIX;
    std::vector<long> numbers;
    // A bare file name has an empty parent path, which cannot be listed, so the current directory
    // stands in for it.
    for (fs::directory_iterator it(file.parent_path().empty() ? fs::path(".") : file.parent_path(), ec), end;
         !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
        long n = 0;
        auto [p, err] = std::from_chars(name.data() + prefix.size(), name.data() + name.size(), n);
        // Only names ending in a whole positive number count as copies; a suffix such as "3.bak"
        // is ignored and never deleted.
        if (err == std::errc() && p == name.data() + name.size() && n > 0) numbers.push_back(n);
    }
    // Directory order is unspecified, and the code below relies on the last number being the
    // highest.
    std::sort(numbers.begin(), numbers.end());
    auto copyName = [&](long n) {
        auto p = file;
        p += std::string(DAMAGED_SUFFIX) + std::to_string(n);
        return p;
    };
    if (!numbers.empty()) {
        auto newest = ReadBytes(copyName(numbers.back()));
        // The damaged file stays in place until something changes, so without this check each
        // start would add another identical copy.
        if (newest && *newest == bytes) return;
    }
    const long next = numbers.empty() ? 1 : numbers.back() + 1;
    const fs::path aside = copyName(next);
    {
        std::ofstream out(aside, std::ios::binary | std::ios::trunc);
        out << bytes;
        // A partial copy is removed, and returning here skips the pruning, so older copies survive
        // a failed write.
        if (!out.flush()) {
            out.close();
            fs::remove(aside, ec);
            Log::Error("Preferences: could not keep a copy of the damaged file as " + aside.string());
            return;
        }
    }
    Log::Warning("Preferences: kept a copy of the damaged file as " + aside.string());
    // With copies 1 to 5 present, next is 6 and the limit is 6 - 5 = 1: copy 1 goes, and 2 to 6
    // remain.
    for (long n : numbers)
        if (n <= next - KEPT_DAMAGED_COPIES) fs::remove(copyName(n), ec);
}

void JsonFilePreferenceStore::Set(const std::string& key, Value v) {
    if (auto* f = std::get_if<float>(&v); f && !std::isfinite(*f)) {
        Log::Error("Preferences: refused a number that is not finite for \"" + key + "\"");
        return;
    }
    auto it = values.find(key);
    // An equal value of the same type is no change, so the member keeps its text as read. The
    // variant compares types too: int 1 over float 1 is stored.
    if (it != values.end() && it->second == v) return;
    // Write prefers the kept text, so leaving it here would save the old value instead of the new
    // one.
    kept.erase(key);
    values[key] = std::move(v);
    dirty = true;
}

void JsonFilePreferenceStore::DeleteKey(const std::string& key) {
    // A null or list member exists only in the kept map, so both maps are erased and either one
    // counts as a change. The sum makes both calls run, where || could skip the second.
    if (values.erase(key) + kept.erase(key) > 0) dirty = true;
}

void JsonFilePreferenceStore::DeleteAll() {
    if (values.empty() && kept.empty()) return;
    values.clear();
    kept.clear();
    dirty = true;
}

bool JsonFilePreferenceStore::Save() {
    // Counts calls, including those that fail or write nothing.
    ++saves;
    // An unreadable file stays as it is until there is something new to write over it.
    if (damaged && !dirty) return true;
    bool ok = false;
    try {
        ok = Write();
    } catch (const std::exception& e) {
        Log::Error(std::string("Preferences could not be saved: ") + e.what());
    }
    // The dirty flag stays set on failure, so a later Save tries again.
    if (!ok) {
        std::error_code ec;
        auto tmp = file;
        tmp += ".tmp";
        fs::remove(tmp, ec);
        return false;
    }
    damaged = false;
    dirty = false;
    return true;
}

bool JsonFilePreferenceStore::Write() {
    json j = json::object();
    for (const auto& member : kept) j[member.first] = json::parse(member.second, nullptr, false);
    // Members still held as text were placed by the loop above; only values set since then are
    // converted here.
    for (const auto& entry : values)
        if (!kept.count(entry.first)) j[entry.first] = std::visit(ToJson{}, entry.second);
    // The text is complete before any file is opened, so an exception while building it touches
    // nothing on disk.
    const std::string text = DumpJson(j, 2);

    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    auto tmp = file;
    tmp += ".tmp";
    {
        // The inner scope closes the stream before the rename. Until that rename the real file
        // keeps its old content, so a failed write costs only the temporary file.
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) {
            Log::Error("Preferences could not be written to " + tmp.string());
            return false;
        }
        out << text;
        if (!out.flush()) {
            Log::Error("Preferences could not be written to " + tmp.string());
            return false;
        }
    }
    fs::rename(tmp, file, ec);
    if (ec) {
        Log::Error("Preferences could not be saved to " + file.string() + ": " + ec.message());
        return false;
    }
    return true;
}

fs::path UserDataDirectory(const std::string& appName) {
    // A variable that is set but empty counts as unset. The temporary directory is the last
    // resort.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / appName;
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local" / "share" / appName;
    return fs::temp_directory_path() / appName;
}

namespace {
// Starts as a memory store, so preferences work before SetStore is called, though nothing is then
// written to disk.
std::shared_ptr<IPreferenceStore>& Slot() {
    static std::shared_ptr<IPreferenceStore> s = std::make_shared<MemoryPreferenceStore>();
    return s;
}
}  // namespace

IPreferenceStore& Preferences::Store() { return *Slot(); }
void Preferences::SetStore(std::shared_ptr<IPreferenceStore> s) {
    // Null installs a fresh memory store, which keeps the dereference in Store valid.
    Slot() = s ? std::move(s) : std::make_shared<MemoryPreferenceStore>();
}
int Preferences::GetInt(const std::string& key, int def) {
    auto* v = Store().Find(key);
    if (!v) return def;
    if (auto* i = std::get_if<int>(v)) return *i;
    // 3.0f reads as 3, while 2.5f gives the default. Infinity equals its own truncation, so the
    // range check is what stops it before the cast.
    if (auto* f = std::get_if<float>(v); f && std::trunc(*f) == *f && FitsInt(*f)) return int(*f);
    if (auto* s = std::get_if<std::string>(v)) {
        int i = 0;
        auto [end, err] = std::from_chars(s->data(), s->data() + s->size(), i);
        // "42" is read; "42px", an empty text or a number beyond int gives the default.
        if (err == std::errc() && end == s->data() + s->size() && !s->empty()) return i;
    }
    return def;
}
float Preferences::GetFloat(const std::string& key, float def) {
    auto* v = Store().Find(key);
    if (!v) return def;
    if (auto* f = std::get_if<float>(v)) return *f;
    if (auto* i = std::get_if<int>(v)) return float(*i);
    // A text such as "1e300" is a finite double but too large for a float, so it gives the
    // default.
    if (auto* s = std::get_if<std::string>(v))
        if (auto d = NumberIn(*s); d && FitsFloat(*d)) return float(*d);
    return def;
}
std::string Preferences::GetString(const std::string& key, const std::string& def) {
    auto* v = Store().Find(key);
    if (!v) return def;
    // Numbers are not turned into text: a key holding int 5 gives the default here.
    if (auto* s = std::get_if<std::string>(v)) return *s;
    return def;
}

}  // namespace engine
