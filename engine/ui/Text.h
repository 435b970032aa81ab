#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAlignment { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

// One styled piece of a label after markup parsing and line layout (local rect space).
struct TextPiece {
    std::string text;  // UTF-8; empty for an inline sprite
    int spriteIndex = -1;
    float x = 0, top = 0, width = 0, height = 0;
    float size = 0;
    bool bold = false;
    Color color;
    bool customColor = false;  // from a <color> tag; else the label's colour
    int linkIndex = -1;
    int firstChar = 0;  // index of its first visible character in the label
    int charCount = 0;
};

// A text label with a small rich-text subset: <b>, <i>, <u>, <color=#RRGGBB[AA]>,
// <size=N>, <sprite=n>, <link="id">, <br>, <noparse>, and line breaks. An unknown tag shows
// as typed (the reader is ParseMarkup, engine/ui/Markup.h). Text from outside (names,
// questions, server messages) goes through SetPlainText or EscapeMarkup so it is never read
// as markup.
class Text : public Graphic {
public:
    float fontSize = 48;
    bool bold = false;
    TextAlignment alignment = TextAlignment::Center;
    bool wordWrap = true;
    bool richText = true;
    // Shrink to fit the rect, down to fontSizeMin.
    bool autoSize = false;
    float fontSizeMin = 18;
    float lineSpacing = 1.0f;  // multiplier
    // Inline sprite n is drawn from spriteAssetPrefix + n + ".png" (a dot when missing).
    std::string spriteAssetPrefix = "ui/sprites/";

    Text() { raycastTarget = false; }

    const std::string& GetText() const { return text; }
    // parseMarkup false: shown exactly as given, whatever it contains.
    void SetText(std::string t, bool parseMarkup = true);
    void SetPlainText(std::string t) { SetText(std::move(t), false); }
    // Wraps outside text so it shows as typed inside a markup string.
    static std::string EscapeMarkup(const std::string& s);

    // Visible characters (inline sprites count one; tags none).
    int CharacterCount();
    // How many characters show; -1 = all (a typing reveal tweens this).
    int maxVisibleCharacters = -1;
    // The text with markup removed, as shown.
    std::string ParsedText();

    // Links.
    int LinkCount();
    std::string LinkId(int index);
    // Index of the link under a screen point, -1 for none.
    int FindLinkAt(Vec2 screen);
    std::string LinkIdAt(Vec2 screen);
    void SetLinkColor(int index, std::optional<Color> c);

    // Laid-out pieces in the rect's local space (for drawing and tests).
    const std::vector<TextPiece>& Layout();
    // Size of the laid-out text block.
    Vec2 PreferredSize();
    float EffectiveFontSize();

    void Paint(Painter& painter, float alpha) override;

    // Measuring goes through the renderer's fonts when one is set.
    static void SetMeasurer(ITextMeasurer* m);
    static ITextMeasurer* Measurer();

private:
    struct Link {
        std::string id;
    };
    void Rebuild();
    bool LayoutWith(float size, float maxWidth);

    std::string text;
    bool dirty = true;
    std::vector<TextPiece> pieces;
    std::vector<Link> links;
    std::map<int, Color> linkColors;
    int charCount = 0;
    Vec2 blockSize;
    float effectiveSize = 0;
    Rect layoutRect;
    ITextMeasurer* layoutMeasurer = nullptr;
    float layoutFontSize = -1;
};

// Estimates when no font is loaded: DejaVu-like widths.
class EstimateTextMeasurer : public ITextMeasurer {
public:
    float MeasureWidth(std::string_view utf8, float size, bool bold) override;
    float LineHeight(float size, bool) override { return size * 1.17f; }
};

// UTF-8 helpers.
int Utf8Length(std::string_view s);
std::string Utf8Prefix(std::string_view s, int codepoints);

}  // namespace engine
