// The label's markup reader and the typing reveal: every cut of a text reads as the first
// characters of the whole, with their styles; escaped text reads back as typed.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/tween/RichTextReveal.h"
#include "engine/ui/Markup.h"
#include "fuzz/FuzzSupport.h"

using namespace engine;

namespace {

// Each visible character with the style tags open around it, as the label stacks them.
std::vector<std::string> Styled(const std::string& markup) {
    std::vector<std::string> out, open;
    for (auto& t : ParseMarkup(markup)) {
        if (t.kind == MarkupToken::Kind::Open) open.emplace_back(t.source);
        else if (t.kind == MarkupToken::Kind::Close && !open.empty()) open.pop_back();
        if (!t.Visible()) continue;
        std::string s;
        for (auto& o : open) s += o;
        if (t.kind == MarkupToken::Kind::LineBreak) s += "|br";
        else if (t.kind == MarkupToken::Kind::Sprite) s += "|#" + std::to_string(t.sprite);
        else s += "|" + std::string(t.source);
        out.push_back(std::move(s));
    }
    return out;
}

void Check(bool ok) {
    if (!ok) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string markup(fuzz::AsText(data, size));
    const auto whole = Styled(markup);
    const size_t total = RichTextReveal::VisibleLength(markup);
    Check(total == whole.size());
    for (size_t n : {size_t(0), size_t(1), total / 2, total > 0 ? total - 1 : 0, total, total + 1}) {
        const auto part = Styled(RichTextReveal::Reveal(markup, n));
        Check(part.size() == std::min(n, total));
        Check(std::equal(part.begin(), part.end(), whole.begin()));
    }
    SeededRandom random(size);
    const auto scrambled = RichTextReveal::Reveal(markup, total / 2, ScrambleMode::Custom, markup.substr(0, 8), random);
    Check(Styled(scrambled).size() <= total);

    std::vector<std::string> typed, escaped;
    for (auto& t : ParseMarkup(markup, false))
        if (t.Visible()) typed.emplace_back(t.source);
    const std::string escapedMarkup = EscapeMarkup(markup);
    for (auto& t : ParseMarkup(escapedMarkup)) {
        Check(t.kind != MarkupToken::Kind::Open && t.kind != MarkupToken::Kind::Sprite);
        if (t.Visible()) escaped.emplace_back(t.kind == MarkupToken::Kind::LineBreak ? "\n" : t.source);
    }
    Check(typed == escaped);
    return 0;
}
