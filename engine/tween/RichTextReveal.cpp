#include "engine/tween/RichTextReveal.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <vector>

#include "engine/core/Random.h"

namespace engine {
namespace {

struct Token {
    enum class Kind { Char, Sprite, Open, Close } kind;
    std::string_view text;
    std::string name;  // tag name, lower case
};

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool PairedTag(const std::string& name) {
    return name == "b" || name == "i" || name == "u" || name == "color" || name == "size" || name == "link";
}
bool NeedsValue(const std::string& name) { return name == "color" || name == "size" || name == "link"; }

size_t CodePointLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    return 1;  // stray continuation byte: one character, so the walk always advances
}

// A recognised tag starting at `i`, or false (the '<' is then plain text).
bool ReadTag(std::string_view s, size_t i, Token& tok) {
    size_t end = s.find('>', i);
    if (end == std::string_view::npos) return false;
    std::string_view inner = s.substr(i + 1, end - i - 1);
    if (inner.empty() || inner.find('<') != std::string_view::npos) return false;
    tok.text = s.substr(i, end - i + 1);
    if (inner.front() == '/') {
        tok.name = Lower(inner.substr(1));
        tok.kind = Token::Kind::Close;
        return PairedTag(tok.name);
    }
    size_t eq = inner.find('=');
    tok.name = Lower(inner.substr(0, eq));
    bool hasValue = eq != std::string_view::npos && eq + 1 < inner.size();
    if (tok.name == "sprite") {
        tok.kind = Token::Kind::Sprite;
        return hasValue;
    }
    tok.kind = Token::Kind::Open;
    if (!PairedTag(tok.name)) return false;
    return NeedsValue(tok.name) ? hasValue : eq == std::string_view::npos;
}

std::vector<Token> Tokenize(std::string_view s) {
    std::vector<Token> out;
    size_t i = 0;
    while (i < s.size()) {
        Token tok;
        if (s[i] == '<' && ReadTag(s, i, tok)) {
            i += tok.text.size();
            out.push_back(std::move(tok));
            continue;
        }
        size_t n = std::min(CodePointLength(static_cast<unsigned char>(s[i])), s.size() - i);
        out.push_back({Token::Kind::Char, s.substr(i, n), {}});
        i += n;
    }
    return out;
}

const std::string& CharsOf(ScrambleMode mode, const std::string& custom) {
    static const std::string upper = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    static const std::string lower = "abcdefghijklmnopqrstuvwxyz";
    static const std::string digits = "0123456789";
    static const std::string all = upper + lower + digits;
    switch (mode) {
        case ScrambleMode::Uppercase: return upper;
        case ScrambleMode::Lowercase: return lower;
        case ScrambleMode::Numerals: return digits;
        case ScrambleMode::Custom:
            if (!custom.empty()) return custom;
            return all;
        default: return all;
    }
}

// One random code point of the set.
std::string_view RandomChar(const std::string& set, IRandom& random) {
    auto tokens = Tokenize(set);  // the custom set may hold accented letters
    if (tokens.empty()) return {};
    return tokens[size_t(random.Range(0, int(tokens.size())))].text;
}

}  // namespace

size_t RichTextReveal::VisibleLength(const std::string& markup) {
    size_t n = 0;
    for (auto& t : Tokenize(markup))
        if (t.kind == Token::Kind::Char || t.kind == Token::Kind::Sprite) ++n;
    return n;
}

std::string RichTextReveal::Reveal(const std::string& markup, size_t visible, ScrambleMode scramble,
                                   const std::string& customChars) {
    return Reveal(markup, visible, scramble, customChars, Random::Current());
}

std::string RichTextReveal::Reveal(const std::string& markup, size_t visible, ScrambleMode scramble,
                                   const std::string& customChars, IRandom& random) {
    const std::string& set = CharsOf(scramble, customChars);
    std::string out;
    std::vector<Token*> open;
    size_t shown = 0;
    bool stop = false;
    auto tokens = Tokenize(markup);
    for (auto& t : tokens) {
        bool cut = shown >= visible;
        switch (t.kind) {
            case Token::Kind::Char:
            case Token::Kind::Sprite:
                if (!cut) out += t.text;
                else if (scramble == ScrambleMode::None) {
                    stop = true;
                    break;
                }
                else if (t.kind == Token::Kind::Char)
                    out += (t.text == " " || t.text == "\n" || t.text == "\t") ? t.text : RandomChar(set, random);
                ++shown;
                break;
            case Token::Kind::Open:
                // Past the cut nothing visible follows, so a tag opened there would stay empty.
                if (cut && scramble == ScrambleMode::None) {
                    stop = true;
                    break;
                }
                out += t.text;
                open.push_back(&t);
                break;
            case Token::Kind::Close: {
                auto it = std::find_if(open.rbegin(), open.rend(), [&](Token* o) { return o->name == t.name; });
                if (it == open.rend()) break;  // closes nothing: dropped, it would unbalance the text
                // Tags opened inside it and still open are closed first.
                while (open.back() != *it) {
                    out += "</" + open.back()->name + ">";
                    open.pop_back();
                }
                out += t.text;
                open.pop_back();
                break;
            }
        }
        if (stop) break;
    }
    for (auto it = open.rbegin(); it != open.rend(); ++it) out += "</" + (*it)->name + ">";
    return out;
}

std::string RichTextReveal::ScrambleText(size_t length, ScrambleMode mode, const std::string& customChars) {
    const std::string& set = CharsOf(mode, customChars);
    std::string out;
    for (size_t i = 0; i < length; ++i) out += RandomChar(set, Random::Current());
    return out;
}

}  // namespace engine
