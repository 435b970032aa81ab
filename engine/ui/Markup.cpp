/*
 * Splits label text into characters, line breaks, sprites and style tags, and wraps text so that
 * its markup shows as typed. ParseMarkup walks the bytes once and hands what lies between '<' and
 * the next '>' to ReadTag; if that refuses, the '<' becomes a plain character and reading goes on
 * right after it. Token sources are views that cover the input in order without gaps. The noparse
 * flag carries from tag to tag within one call.
 */
#include "engine/ui/Markup.h"

#include <cctype>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>

namespace engine {
namespace {

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

std::optional<Color> ParseColor(std::string v) {
    // A leading quote takes the last character off with it; a lone quote leaves an empty string,
    // which fails the length test below.
    if (!v.empty() && (v.front() == '"' || v.front() == '\'')) v = v.substr(1, v.size() >= 2 ? v.size() - 2 : 0);
    static const std::map<std::string, uint32_t> NAMES = {{"white", 0xFFFFFF}, {"black", 0x000000}, {"red", 0xFF0000},
                                                          {"green", 0x00FF00}, {"blue", 0x0000FF},  {"yellow", 0xFFFF00},
                                                          {"orange", 0xFFA500}};
    if (auto it = NAMES.find(v); it != NAMES.end()) return Color::FromRgb(it->second);
    if (v.size() != 7 && v.size() != 9) return std::nullopt;
    if (v[0] != '#') return std::nullopt;
    // strtoul would also take spaces, signs or a 0x prefix, so each digit is checked first.
    // "#FF000080" then gives red with alpha 128 / 255, about 0.5.
    for (size_t i = 1; i < v.size(); ++i)
        if (!std::isxdigit(static_cast<unsigned char>(v[i]))) return std::nullopt;
    uint32_t rgb = uint32_t(std::strtoul(v.substr(1, 6).c_str(), nullptr, 16));
    float a = v.size() == 9 ? float(std::strtoul(v.substr(7, 2).c_str(), nullptr, 16)) / 255.f : 1.f;
    return Color::FromRgb(rgb, a);
}

std::string Unquote(std::string v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) return v.substr(1, v.size() - 2);
    return v;
}

// Fills `tok` from the tag text between '<' and '>'; false when it is not a tag we know (it
// is then shown as typed).
bool ReadTag(const std::string& tag, bool& noparse, MarkupToken& tok) {
    // Until "/noparse" arrives every other tag is refused, and so shows as text.
    if (noparse) {
        if (tag != "/noparse") return false;
        noparse = false;
        tok.kind = MarkupToken::Kind::Ignored;
        return true;
    }
    std::string name = tag, value;
    // Splits at the first '=', so a link id may itself hold one. "size=150%" gives the name "size"
    // and the value "150%".
    if (auto eq = tag.find('='); eq != std::string::npos) {
        name = tag.substr(0, eq);
        value = tag.substr(eq + 1);
    }
    if (tag == "noparse") {
        noparse = true;
        tok.kind = MarkupToken::Kind::Ignored;
    } else if (tag == "i" || tag == "u" || tag == "/i" || tag == "/u") {
        // No oblique or underline in our look; the tag is consumed.
        tok.kind = MarkupToken::Kind::Ignored;
    } else if (tag == "/b" || tag == "/color" || tag == "/size" || tag == "/link") {
        tok.kind = MarkupToken::Kind::Close;
    } else if (tag == "b") {
        tok.kind = MarkupToken::Kind::Open;
        tok.style = MarkupToken::Style::Bold;
    } else if (name == "color") {
        auto col = ParseColor(value);
        if (!col) return false;
        tok.kind = MarkupToken::Kind::Open;
        tok.style = MarkupToken::Style::Color;
        tok.color = *col;
    } else if (name == "size") {
        std::string v = Unquote(value);
        char* end = nullptr;
        // strtof stops at the first character it can't read: "150%" gives 150 with end on the '%',
        // which marks a percentage. The test !(n > 0) refuses NaN as well as zero and negatives.
        float n = std::strtof(v.c_str(), &end);
        // An endless size would reach the layout's arithmetic as inf.
        if (end == v.c_str() || !(n > 0) || !std::isfinite(n)) return false;
        tok.kind = MarkupToken::Kind::Open;
        tok.style = MarkupToken::Style::Size;
        tok.size = n;
        tok.sizePercent = *end == '%';
    } else if (name == "sprite") {
        std::string v = Unquote(value);
        // Takes the number after "index=" if there is one, so the values 3 and "icons" index=3
        // both give sprite 3.
        if (auto idx = v.find("index="); idx != std::string::npos) v = v.substr(idx + 6);
        char* end = nullptr;
        long n = std::strtol(v.c_str(), &end, 10);
        if (end == v.c_str() || n < 0 || n > INT_MAX) return false;
        tok.kind = MarkupToken::Kind::Sprite;
        tok.sprite = int(n);
    } else if (name == "link") {
        tok.kind = MarkupToken::Kind::Open;
        tok.style = MarkupToken::Style::Link;
        tok.linkId = Unquote(value);
    } else if (tag == "br") {
        tok.kind = MarkupToken::Kind::LineBreak;
    } else {
        return false;
    }
    return true;
}

}  // namespace

std::vector<MarkupToken> ParseMarkup(std::string_view s, bool markup) {
    std::vector<MarkupToken> out;
    bool noparse = false;
    // Remembering the position means text with many '<' and no '>' is searched once, not again at
    // each '<'.
    size_t close = s.find('>');  // the next '>' at or after i, found again only once passed
    size_t i = 0;
    while (i < s.size()) {
        MarkupToken tok;
        char c = s[i];
        // Line breaks count even without markup. '\r' has no effect, so "\r\n" makes one break.
        if (c == '\n' || c == '\r') {
            tok.kind = c == '\n' ? MarkupToken::Kind::LineBreak : MarkupToken::Kind::Ignored;
            tok.source = s.substr(i, 1);
            out.push_back(std::move(tok));
            ++i;
            continue;
        }
        if (markup && c == '<') {
            if (close != std::string_view::npos && close < i) close = s.find('>', i);
            if (close != std::string_view::npos && ReadTag(std::string(s.substr(i + 1, close - i - 1)), noparse, tok)) {
                tok.source = s.substr(i, close - i + 1);
                out.push_back(std::move(tok));
                i = close + 1;
                continue;
            }
            tok = MarkupToken{};
        }
        size_t len = 1;
        while (i + len < s.size() && IsContinuation(static_cast<unsigned char>(s[i + len]))) ++len;
        tok.kind = MarkupToken::Kind::Char;
        tok.source = s.substr(i, len);
        out.push_back(std::move(tok));
        i += len;
    }
    return out;
}

std::string EscapeMarkup(std::string_view s) {
    // Inside <noparse> only "</noparse>" is a tag; split it so it shows too.
    std::string body;
    const std::string_view END = "</noparse>";
    size_t i = 0;
    while (i < s.size()) {
        // compare clips its range at the end of s, so a shorter tail just differs.
        if (s.compare(i, END.size(), END) == 0) {
            // The first '<' starts no known tag and shows as text; "</noparse>" then closes,
            // "<noparse>" reopens, and "/noparse>" shows as text, so the label reads "</noparse>"
            // whole.
            body += "<</noparse><noparse>/noparse>";
            i += END.size();
        } else body += s[i++];
    }
    return "<noparse>" + body + "</noparse>";
}

// The views point at string literals, so they stay valid for the whole run. Style::None has no tag
// and gives an empty view.
std::string_view CloseTagFor(MarkupToken::Style style) {
    switch (style) {
        case MarkupToken::Style::Bold: return "</b>";
        case MarkupToken::Style::Color: return "</color>";
        case MarkupToken::Style::Size: return "</size>";
        case MarkupToken::Style::Link: return "</link>";
        case MarkupToken::Style::None: break;
    }
    return {};
}

}  // namespace engine
