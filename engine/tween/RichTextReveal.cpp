#include "engine/tween/RichTextReveal.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "engine/core/Random.h"
#include "engine/ui/Markup.h"

namespace engine {
namespace {

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Appends one character as text. A '<' could start a tag with what follows it, and a stray
// continuation byte would join the character before it, so both go in their own <noparse>.
void AppendChar(std::string& out, std::string_view ch) {
    if (ch.empty()) return;
    if (ch.find('<') != std::string_view::npos || IsContinuation(static_cast<unsigned char>(ch.front())))
        out += EscapeMarkup(ch);
    else
        out += ch;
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

// One random character of the set (the custom set may hold accented letters).
std::string_view RandomChar(const std::string& set, IRandom& random) {
    std::vector<std::string_view> chars;
    for (auto& t : ParseMarkup(set, false))
        if (t.kind == MarkupToken::Kind::Char) chars.push_back(t.source);
    if (chars.empty()) return {};
    return chars[size_t(std::clamp(random.Range(0, int(chars.size())), 0, int(chars.size()) - 1))];
}

}  // namespace

size_t RichTextReveal::VisibleLength(const std::string& markup) {
    size_t n = 0;
    for (auto& t : ParseMarkup(markup))
        if (t.Visible()) ++n;
    return n;
}

std::string RichTextReveal::Reveal(const std::string& markup, size_t visible, ScrambleMode scramble,
                                   const std::string& customChars) {
    return Reveal(markup, visible, scramble, customChars, Random::Current());
}

// Rebuilt from the label's own reading of the markup: tags as read, text escaped where it could
// turn into a tag, so the label shows the revealed part exactly as it would show the whole.
std::string RichTextReveal::Reveal(const std::string& markup, size_t visible, ScrambleMode scramble,
                                   const std::string& customChars, IRandom& random) {
    const std::string& set = CharsOf(scramble, customChars);
    std::string out;
    std::vector<MarkupToken::Style> open;
    size_t shown = 0;
    for (auto& t : ParseMarkup(markup)) {
        bool cut = shown >= visible;
        // Past the cut nothing visible follows, so a tag opened there would stay empty.
        if (cut && scramble == ScrambleMode::None && (t.Visible() || t.kind == MarkupToken::Kind::Open)) break;
        switch (t.kind) {
            case MarkupToken::Kind::Char:
                if (!cut || t.source == " " || t.source == "\t") AppendChar(out, t.source);
                else AppendChar(out, RandomChar(set, random));
                ++shown;
                break;
            case MarkupToken::Kind::Sprite:
                if (!cut) out += t.source;  // a hidden sprite stays hidden
                ++shown;
                break;
            case MarkupToken::Kind::LineBreak:
                out += t.source;
                ++shown;
                break;
            case MarkupToken::Kind::Open:
                out += t.source;
                open.push_back(t.style);
                break;
            case MarkupToken::Kind::Close:
                // The label ends the innermost open style; one that closes nothing is left out.
                if (open.empty()) break;
                out += t.source;
                open.pop_back();
                break;
            case MarkupToken::Kind::Ignored: break;
        }
    }
    for (auto it = open.rbegin(); it != open.rend(); ++it) out += CloseTagFor(*it);
    return out;
}

std::string RichTextReveal::ScrambleText(size_t length, ScrambleMode mode, const std::string& customChars) {
    const std::string& set = CharsOf(mode, customChars);
    std::string out;
    for (size_t i = 0; i < length; ++i) AppendChar(out, RandomChar(set, Random::Current()));
    return out;
}

}  // namespace engine
