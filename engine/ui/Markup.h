#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// One piece of a label's text as the rich-text reader sees it. The label draws from these and
// the typing reveal counts and cuts them, so both read markup the same way.
struct MarkupToken {
    enum class Kind {
        Char,       // one UTF-8 character (a lead byte and the continuation bytes after it)
        Sprite,     // <sprite=n>: one character
        LineBreak,  // "\n" or <br>
        Open,       // a style tag: <b>, <color=..>, <size=..>, <link=..>
        Close,      // </b>, </color>, </size>, </link>: ends the innermost open style, whatever it is
        Ignored,    // read but without effect: <i>, <u>, their closes, <noparse>, </noparse>, "\r"
    };
    enum class Style { None, Bold, Color, Size, Link };

    Kind kind = Kind::Char;
    std::string_view source;  // the bytes it was read from
    Style style = Style::None;
    Color color;              // Style::Color
    float size = 0;           // Style::Size, in points or percent of the label's size
    bool sizePercent = false;
    std::string linkId;       // Style::Link
    int sprite = -1;          // Kind::Sprite

    bool Visible() const { return kind == Kind::Char || kind == Kind::Sprite || kind == Kind::LineBreak; }
};

// Reads `text` (which must outlive the tokens). With `markup` false every byte is text but line
// breaks, as for a label that does not parse markup. An unknown or malformed tag is text.
std::vector<MarkupToken> ParseMarkup(std::string_view text, bool markup = true);

// Wraps text so a label shows it as typed inside a markup string.
std::string EscapeMarkup(std::string_view text);

// The closing tag for an open style token.
std::string_view CloseTagFor(MarkupToken::Style style);

}  // namespace engine
