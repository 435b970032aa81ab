#pragma once
#include <optional>
#include <string>

// Avatar gender; the names are the rig's two body skins.
enum class GenreTypes : int { Avatar_Masculino = 0, Avatar_Feminino = 1, none = 2 };

inline const char* GenreName(GenreTypes g) {
    switch (g) {
        case GenreTypes::Avatar_Masculino: return "Avatar_Masculino";
        case GenreTypes::Avatar_Feminino: return "Avatar_Feminino";
        default: return "none";
    }
}

// The gender a silhouette text names by its last character: "0" male, "1" female ("10" is
// male). Anything else (a letter, "2", nothing) names none: the caller logs it and keeps its look.
inline std::optional<GenreTypes> GenreFromSilhouette(const std::string& text) {
    if (text.empty()) return std::nullopt;
    const char last = text.back();
    if (last == '0') return GenreTypes::Avatar_Masculino;
    if (last == '1') return GenreTypes::Avatar_Feminino;
    return std::nullopt;
}

// A value from outside shortened for a log line (an id may be 10 KB of anything).
inline std::string ShortForLog(const std::string& text, size_t max = 64) {
    std::string out;
    for (char c : text.substr(0, max)) out.push_back(static_cast<unsigned char>(c) < 0x20 ? '?' : c);
    if (text.size() > max) out += "... (" + std::to_string(text.size()) + " bytes)";
    return out;
}
