/*
 * Lays out a label, with optional markup, into positioned pieces and paints them. Parse turns the
 * string into styled atoms, LayoutWith groups these into words, wraps them into lines and aligns
 * the block, and Rebuild decides when that must be done again and at which font size. The queries
 * on layout, links and sizes call Rebuild first, so callers need not trigger it. Widths come from
 * the running engine's measurer or, failing that, from a rough estimate by character. Paint reads
 * the finished pieces and settles colour and the number of visible characters, so neither forces a
 * new layout.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "engine/core/Engine.h"
#include "engine/ui/Markup.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
// The running engine's measurer (the renderer's fonts); the estimate when none is set.
struct MeasurerSlot {
    // A raw pointer that layouts call through, so the measurer must live for as long as it is set
    // here.
    ITextMeasurer* measurer = nullptr;
};
ITextMeasurer* SetOne() { return Engine::Exists() ? Engine::Current().Local<MeasurerSlot>().measurer : nullptr; }

EstimateTextMeasurer& Estimate() {
    static EstimateTextMeasurer m;
    return m;
}

// UTF-8 bytes after the first of a character have the form 10xxxxxx; skipping them counts
// characters instead of bytes.
bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

struct Style {
    float size;
    bool bold;
    Color color;
    int link = -1;
    bool colored = false;  // a <color> tag overrides the label colour
};

// One visible unit: a UTF-8 character, an inline sprite or a forced line break.
struct Atom {
    std::string ch;
    int sprite = -1;
    bool newline = false;
    Style style;
    bool IsSpace() const { return ch == " " || ch == "\t"; }
};

// Keeps a stack of styles: an opening tag pushes a changed copy of the top one and a closing tag
// pops it. Links are numbered in the order they open, and linkIds receives their ids at the same
// index.
std::vector<Atom> Parse(const std::string& s, bool markup, Style base, std::vector<std::string>& linkIds) {
    std::vector<Atom> out;
    std::vector<Style> stack{base};
    for (auto& tok : ParseMarkup(s, markup)) {
        switch (tok.kind) {
            case MarkupToken::Kind::Char: out.push_back({std::string(tok.source), -1, false, stack.back()}); break;
            case MarkupToken::Kind::Sprite: out.push_back({"", tok.sprite, false, stack.back()}); break;
            case MarkupToken::Kind::LineBreak: out.push_back({"", -1, true, stack.back()}); break;
            case MarkupToken::Kind::Close:
                // The base style stays at the bottom, so a surplus closing tag does no harm and
                // back() is valid.
                if (stack.size() > 1) stack.pop_back();
                break;
            case MarkupToken::Kind::Ignored: break;
            case MarkupToken::Kind::Open: {
                Style st = stack.back();
                switch (tok.style) {
                    case MarkupToken::Style::Bold: st.bold = true; break;
                    case MarkupToken::Style::Color:
                        st.color = tok.color;
                        st.colored = true;
                        break;
                    // A percentage refers to the label's base size and not to the enclosing tag,
                    // so 50% inside 200% is half the base size.
                    case MarkupToken::Style::Size: st.size = tok.sizePercent ? base.size * tok.size / 100.f : tok.size; break;
                    case MarkupToken::Style::Link:
                        st.link = int(linkIds.size());
                        linkIds.push_back(tok.linkId);
                        break;
                    case MarkupToken::Style::None: break;
                }
                // Pushed even when the tag changes nothing, so that its closing tag has an entry
                // to pop.
                stack.push_back(st);
                break;
            }
        }
    }
    return out;
}

}  // namespace

int Utf8Length(std::string_view s) {
    int n = 0;
    for (unsigned char c : s)
        if (!IsContinuation(c)) ++n;
    return n;
}

std::string Utf8Prefix(std::string_view s, int cps) {
    size_t i = 0;
    int n = 0;
    while (i < s.size()) {
        if (!IsContinuation(static_cast<unsigned char>(s[i]))) {
            // Stops at the first byte of the next character, not right after the last one counted,
            // so a multi-byte character is kept whole. In "né!" a limit of 2 returns three bytes.
            if (n == cps) break;
            ++n;
        }
        ++i;
    }
    return std::string(s.substr(0, i));
}

// Adds a share of the font size per character: "Hi" at size 10, not bold, is 7 + 3.2 = 10.2.
float EstimateTextMeasurer::MeasureWidth(std::string_view utf8, float size, bool bold) {
    float w = 0;
    for (unsigned char c : utf8) {
        if (IsContinuation(c)) continue;
        float f = 0.6f;
        if (c == ' ' || c == 'i' || c == 'l' || c == '.' || c == ',' || c == '\'' || c == '!') f = 0.32f;
        else if (c == 'm' || c == 'w' || c == 'M' || c == 'W') f = 0.9f;
        else if (std::isupper(c)) f = 0.7f;
        w += f * size * (bold ? 1.08f : 1.f);
    }
    return w;
}

void Text::SetMeasurer(ITextMeasurer* m) {
    if (Engine::Exists()) Engine::Current().Local<MeasurerSlot>().measurer = m;
}
ITextMeasurer* Text::Measurer() {
    ITextMeasurer* m = SetOne();
    return m ? m : &Estimate();
}

void Text::SetText(std::string t, bool parseMarkup) {
    // Setting the same text again keeps the current layout.
    if (t == text && parseMarkup == richText) return;
    text = std::move(t);
    richText = parseMarkup;
    dirty = true;
}

std::string Text::EscapeMarkup(const std::string& s) { return engine::EscapeMarkup(s); }

const std::vector<TextPiece>& Text::Layout() {
    Rebuild();
    return pieces;
}

int Text::CharacterCount() {
    Rebuild();
    return charCount;
}

// Parses again instead of joining the pieces, because these hold no line breaks and lose spaces
// where a line wraps. Inline sprites add nothing to the result.
std::string Text::ParsedText() {
    Rebuild();
    std::string s;
    std::vector<std::string> ids;
    Style base{fontSize, bold, color};
    for (auto& a : Parse(text, richText, base, ids)) s += a.newline ? "\n" : a.ch;
    return s;
}

int Text::LinkCount() {
    Rebuild();
    return int(links.size());
}

std::string Text::LinkId(int index) {
    Rebuild();
    return index >= 0 && index < int(links.size()) ? links[size_t(index)].id : std::string();
}

// A link that wraps or changes style consists of several pieces with the same index, and a hit on
// one of them is enough. Piece positions are in the rect's local space with y up, so a box reaches
// down from its top.
int Text::FindLinkAt(Vec2 screen) {
    auto* rt = rectTransform();
    if (!rt) return -1;
    Rebuild();
    Vec2 l = rt->ScreenToLocal(screen);
    for (auto& p : pieces)
        if (p.linkIndex >= 0 && Rect{p.x, p.top - p.height, p.width, p.height}.Contains(l)) return p.linkIndex;
    return -1;
}

std::string Text::LinkIdAt(Vec2 screen) { return LinkId(FindLinkAt(screen)); }

// Looked up by link index in Paint, so a new colour shows without a new layout.
void Text::SetLinkColor(int index, std::optional<Color> c) {
    if (c) linkColors[index] = *c;
    else linkColors.erase(index);
}

Vec2 Text::PreferredSize() {
    Rebuild();
    return blockSize;
}

float Text::EffectiveFontSize() {
    Rebuild();
    return effectiveSize;
}

void Text::Rebuild() {
    auto* rt = rectTransform();
    Rect r = rt ? rt->GetRect() : Rect{};
    ITextMeasurer* m = Measurer();
    if (!dirty && r == layoutRect && m == layoutMeasurer && layoutFontSize == fontSize) return;
    dirty = false;
    layoutRect = r;
    layoutMeasurer = m;
    layoutFontSize = fontSize;
    // Without wrapping the limit is so large that the width test never breaks a line.
    float maxW = wordWrap ? r.w : 1e9f;
    float size = fontSize;
    bool fits = LayoutWith(size, maxW);
    if (autoSize)
        while ((!fits || blockSize.x > r.w + 0.5f) && size > fontSizeMin) {
            size = std::max(fontSizeMin, size - 2);
            fits = LayoutWith(size, maxW);
        }
    effectiveSize = size;
}

// Lays out at `size`; false when the block is taller than the rect.
bool Text::LayoutWith(float size, float maxW) {
    ITextMeasurer* m = Measurer();
    pieces.clear();
    links.clear();
    std::vector<std::string> ids;
    float scale = fontSize > 0 ? size / fontSize : 1;
    // White is only a placeholder: text without a colour tag takes the label colour in Paint.
    Style base{size, bold, Color::White()};
    auto atoms = Parse(text, richText, base, ids);
    for (auto& id : ids) links.push_back({id});
    for (auto& a : atoms)
        if (a.style.size != size) a.style.size = std::max(1.f, a.style.size == fontSize ? size : a.style.size * scale);

    struct Line {
        std::vector<TextPiece> items;
        float width = 0, height = 0;
    };
    std::vector<Line> lines(1);
    int charIndex = 0;
    auto lineHeight = [&](const Style& st) { return m->LineHeight(st.size, st.bold) * lineSpacing; };

    // Group atoms into words (runs without spaces) and single spaces.
    size_t i = 0;
    while (i < atoms.size()) {
        if (atoms[i].newline) {
            // An empty line takes its height from the style at its break, so blank lines still use
            // up room.
            if (lines.back().height == 0) lines.back().height = lineHeight(atoms[i].style);
            lines.emplace_back();
            ++i;
            continue;
        }
        size_t j = i + 1;
        // A space forms a word of its own, and so does a sprite; a line can break on either side
        // of a sprite without a space.
        bool space = atoms[i].IsSpace();
        if (!space)
            while (j < atoms.size() && !atoms[j].newline && !atoms[j].IsSpace() && atoms[i].sprite < 0 && atoms[j].sprite < 0) ++j;
        // Pieces of this word: same-style runs.
        std::vector<TextPiece> word;
        float wordW = 0;
        for (size_t k = i; k < j; ++k) {
            const Atom& a = atoms[k];
            // Consecutive characters of one style share a piece, so they are measured and drawn as
            // one run. A sprite always gets its own piece.
            bool same = !word.empty() && a.sprite < 0 && word.back().spriteIndex < 0 && word.back().size == a.style.size &&
                        word.back().bold == a.style.bold && word.back().color == a.style.color && word.back().customColor == a.style.colored && word.back().linkIndex == a.style.link;
            if (!same) {
                TextPiece p;
                p.spriteIndex = a.sprite;
                p.size = a.style.size;
                p.bold = a.style.bold;
                p.color = a.style.color;
                p.customColor = a.style.colored;
                p.linkIndex = a.style.link;
                p.firstChar = charIndex;
                p.height = lineHeight(a.style);
                word.push_back(p);
            }
            word.back().text += a.ch;
            word.back().charCount += 1;
            // Counts characters, spaces and sprites but not line breaks. Spaces later dropped at a
            // wrap have been counted already, so the numbering does not depend on where lines
            // break.
            ++charIndex;
        }
        for (auto& p : word) {
            // The extra tenth of a sprite's width is its margin; Paint insets the image by 0.05 of
            // the size to centre it.
            p.width = p.spriteIndex >= 0 ? p.size * 1.1f : m->MeasureWidth(p.text, p.size, p.bold);
            wordW += p.width;
        }
        Line* line = &lines.back();
        // Only a non-space word can start a new line, and only if the current one has content. A
        // word too wide for an empty line is therefore placed there and sticks out instead of
        // being split.
        if (!space && !line->items.empty() && line->width + wordW > maxW + 0.5f) {
            // Trailing spaces do not count at a break.
            while (!line->items.empty() && line->items.back().text == " ") {
                line->width -= line->items.back().width;
                line->items.pop_back();
            }
            lines.emplace_back();
            line = &lines.back();
        }
        if (space && line->items.empty() && lines.size() > 1 && wordW > 0 && i > 0 && !atoms[i - 1].newline) {
            i = j;  // a space that starts a wrapped line
            continue;
        }
        for (auto& p : word) {
            p.x = line->width;
            line->width += p.width;
            line->height = std::max(line->height, p.height);
            line->items.push_back(std::move(p));
        }
        i = j;
    }
    charCount = charIndex;

    float total = 0, widest = 0;
    float baseH = m->LineHeight(size, bold) * lineSpacing;
    for (auto& l : lines) {
        // Applies to empty text, which still has one line, and to the empty line after a final
        // break.
        if (l.height == 0) l.height = baseH;
        total += l.height;
        widest = std::max(widest, l.width);
    }
    blockSize = {widest, total};

    Rect r = layoutRect;
    // The alignment value counts row by row, three columns each: 5 gives column 2 and row 1, which
    // is right aligned at middle height.
    int col = int(alignment) % 3, row = int(alignment) / 3;
    float y = r.y + r.h;  // top
    // In a rect from -50 to 50 a block 40 high starts at 20 and ends at -20.
    if (row == 1) y = r.y + r.h / 2 + total / 2;
    else if (row == 2) y = r.y + total;
    for (auto& l : lines) {
        float x = r.x;
        if (col == 1) x = r.x + (r.w - l.width) / 2;
        else if (col == 2) x = r.x + r.w - l.width;
        for (auto& p : l.items) {
            p.x += x;
            // Bottom-align mixed sizes on the line.
            p.top = y - (l.height - p.height);
            pieces.push_back(std::move(p));
        }
        y -= l.height;
    }
    // The half unit absorbs rounding; the result tells Rebuild whether to try a smaller size.
    return total <= r.h + 0.5f;
}

void Text::Paint(Painter& painter, float alpha) {
    Rebuild();
    Color tintc = DrawColor(alpha);
    // A negative limit shows everything.
    int visible = maxVisibleCharacters < 0 ? charCount : maxVisibleCharacters;
    for (auto& p : pieces) {
        if (p.firstChar >= visible) continue;
        Color c = tintc;
        // A colour set for the link wins over a colour tag, which wins over the label colour. Both
        // take only the alpha from the label, so fading still reaches them.
        if (auto it = linkColors.find(p.linkIndex); p.linkIndex >= 0 && it != linkColors.end()) c = {it->second.r, it->second.g, it->second.b, it->second.a * tintc.a};
        else if (p.customColor) c = {p.color.r, p.color.g, p.color.b, p.color.a * tintc.a};
        if (c.a <= 0.001f) continue;
        if (p.spriteIndex >= 0) {
            std::string path = spriteAssetPrefix + std::to_string(p.spriteIndex) + ".png";
            Rect box{p.x + p.size * 0.05f, p.top - p.height + (p.height - p.size) / 2, p.size, p.size};
            // A sprite whose image size is unknown is drawn as a disc in the text colour, so its
            // place stays visible.
            if (painter.ImageSize(path).x > 0) painter.Image(path, box, Color{1, 1, 1, c.a});
            else painter.FillCircle({box.x + box.w / 2, box.y + box.h / 2}, box.w * 0.4f, c);
            continue;
        }
        // Cuts the piece in which the limit falls: first character 10, length 5 and a limit of 12
        // show 2 characters. Positions stay those of the full layout, so text does not shift as it
        // is revealed.
        int n = std::min(p.charCount, visible - p.firstChar);
        std::string shown = n >= p.charCount ? p.text : Utf8Prefix(p.text, n);
        painter.Text(shown, {p.x, p.top}, p.size, c, p.bold);
    }
}

}  // namespace engine
