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

// Rich-text helpers for typing effects. The markup is read as a text label reads it
// (engine/ui/Markup.h): sprites and line breaks are one character each, tags none, and what
// the label shows as typed (unknown tags, <noparse> text) is typed too. Characters are UTF-8
// code points.
class RichTextReveal {
public:
    // Visible characters of the markup.
    static size_t VisibleLength(const std::string& markup);
    // The markup with only its first `visible` characters shown and every tag left open at
    // the cut closed again; a label shows them as it shows the same characters of the whole. With a scramble mode the hidden characters are replaced by
    // random ones (spaces and line breaks stay, sprites stay hidden).
    static std::string Reveal(const std::string& markup, size_t visible, ScrambleMode scramble = ScrambleMode::None,
                              const std::string& customChars = {});
    static std::string Reveal(const std::string& markup, size_t visible, ScrambleMode scramble,
                              const std::string& customChars, IRandom& random);
    // `length` random characters of the mode (engine::Random).
    static std::string ScrambleText(size_t length, ScrambleMode mode, const std::string& customChars = {});
};

}  // namespace engine
