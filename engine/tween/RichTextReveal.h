#pragma once
#include <string>

namespace engine {

class IRandom;

// Characters shown in place of those not yet revealed.
enum class ScrambleMode {
    None,       // not shown at all
    All,        // letters and digits
    Uppercase,  // A-Z
    Lowercase,  // a-z
    Numerals,   // 0-9
    Custom,     // from a given set of characters
};

// Rich-text helpers for typing effects. Markup understood: <b> <i> <u>, <color=..>,
// <size=..>, <link=..> with their closing tags, <sprite=..> (one character) and line breaks
// (one character). Anything else in angle brackets is plain text. Characters are UTF-8
// code points.
class RichTextReveal {
public:
    // Visible characters of the markup.
    static size_t VisibleLength(const std::string& markup);
    // The markup with only its first `visible` characters shown and every tag left open at
    // the cut closed again. With a scramble mode the hidden characters are replaced by
    // random ones (spaces and line breaks stay, sprites stay hidden).
    static std::string Reveal(const std::string& markup, size_t visible, ScrambleMode scramble = ScrambleMode::None,
                              const std::string& customChars = {});
    static std::string Reveal(const std::string& markup, size_t visible, ScrambleMode scramble,
                              const std::string& customChars, IRandom& random);
    // `length` random characters of the mode (engine::Random).
    static std::string ScrambleText(size_t length, ScrambleMode mode, const std::string& customChars = {});
};

}  // namespace engine
