/*
 * Edits UTF-8 text from the keyboard and shows it in a label with a blinking caret. Text set by
 * code or typed passes through Filter; all changes but the silent setter's then go through
 * Changed, which redraws the label and raises onValueChanged. The caret counts characters and
 * stays between 0 and the text's length, so it is turned into a byte offset wherever the string is
 * cut. Keys are read just while the field has focus.
 */
#include "engine/ui/InputField.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {
// Byte offset of codepoint `n`.
size_t ByteAt(const std::string& s, int n) { return Utf8Prefix(s, n).size(); }
}  // namespace

void InputField::SetText(const std::string& t) {
    std::string f = Filter(t);
    // Setting the same text raises no event, so an onValueChanged listener may write back a
    // corrected text without looping once it settles.
    if (f == text) return;
    text = f;
    caret = std::min(caret, Utf8Length(text));
    Changed();
}

void InputField::SetTextWithoutNotify(const std::string& t) {
    text = Filter(t);
    caret = std::min(caret, Utf8Length(text));
    UpdateLabel();
}

void InputField::SetCaretPosition(int p) {
    caret = std::clamp(p, 0, Utf8Length(text));
    UpdateLabel();
}
void InputField::MoveTextEnd(bool) { SetCaretPosition(Utf8Length(text)); }
void InputField::MoveTextStart(bool) { SetCaretPosition(0); }

void InputField::ActivateInputField() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    if (EventSystem::CurrentSelected() != gameObject()) EventSystem::SetSelected(gameObject());
    // Tested after SetSelected, in case that call has already activated the field; the caret and
    // blink are then left alone.
    if (!focused) {
        focused = true;
        blink = 0;
        MoveTextEnd();
    }
}

void InputField::DeactivateInputField() {
    if (!focused) return;
    focused = false;
    UpdateLabel();
}

void InputField::EndEdit() {
    if (!focused) return;
    // Focus is dropped before the event, so a listener that leads to another EndEdit finds nothing
    // to end and onEndEdit is not sent twice.
    DeactivateInputField();
    onEndEdit.Invoke(text);
}

void InputField::OnSelect() {
    if (!IsInteractable()) return;
    onSelect.Invoke(text);
    ActivateInputField();
}

void InputField::OnDeselect() {
    EndEdit();
    onDeselect.Invoke(text);
}

void InputField::OnPointerClick(PointerEventData&) { ActivateInputField(); }

void InputField::OnDisable() {
    Selectable::OnDisable();
    if (focused) EndEdit();
}

std::string InputField::Filter(const std::string& typed) const {
    std::string out;
    size_t i = 0;
    while (i < typed.size()) {
        // Groups a lead byte with its continuation bytes, so a character is kept or dropped whole.
        size_t len = 1;
        while (i + len < typed.size() && (static_cast<unsigned char>(typed[i + len]) & 0xC0) == 0x80) ++len;
        std::string ch = typed.substr(i, len);
        i += len;
        unsigned char c0 = static_cast<unsigned char>(ch[0]);
        if (len == 1 && c0 < 0x20 && !(c0 == '\n' && lineType == LineType::MultiLine)) continue;  // control keys
        if (contentType == ContentType::IntegerNumber && !(len == 1 && (std::isdigit(c0) || (c0 == '-' && out.empty())))) continue;
        if (contentType == ContentType::EmailAddress && (len != 1 || c0 == ' ')) continue;
        out += ch;
    }
    if (characterLimit > 0 && Utf8Length(out) > characterLimit) out = Utf8Prefix(out, characterLimit);
    return out;
}

void InputField::Insert(const std::string& typed) {
    std::string add = Filter(typed);
    if (characterLimit > 0) {
        // With a limit of 10 and 8 characters present, room is 2, so 5 typed characters are cut to
        // the first 2.
        int room = characterLimit - Utf8Length(text);
        if (room <= 0) return;
        add = Utf8Prefix(add, room);
    }
    if (add.empty()) return;
    size_t at = ByteAt(text, caret);
    text = text.substr(0, at) + add + text.substr(at);
    caret += Utf8Length(add);
    Changed();
}

void InputField::EraseBefore() {
    if (caret <= 0) return;
    // In "aé" with the caret at 2 the offsets are 1 and 3, so both bytes of the é go.
    size_t a = ByteAt(text, caret - 1), b = ByteAt(text, caret);
    text.erase(a, b - a);
    --caret;
    Changed();
}

void InputField::EraseAfter() {
    if (caret >= Utf8Length(text)) return;
    size_t a = ByteAt(text, caret), b = ByteAt(text, caret + 1);
    text.erase(a, b - a);
    Changed();
}

void InputField::Changed() {
    UpdateLabel();
    onValueChanged.Invoke(text);
}

void InputField::Update() {
    if (!focused) return;
    if (!IsInteractable()) {
        EndEdit();
        return;
    }
    blink += Time::UnscaledDeltaTime();
    const std::string& typed = Input::InputString();
    // Typed text goes in before the editing keys, so a Backspace in the same frame removes its
    // last character.
    if (!typed.empty()) Insert(typed);
    if (Input::GetKeyDown(KeyCode::Backspace)) EraseBefore();
    if (Input::GetKeyDown(KeyCode::Delete)) EraseAfter();
    if (Input::GetKeyDown(KeyCode::Left)) SetCaretPosition(caret - 1);
    if (Input::GetKeyDown(KeyCode::Right)) SetCaretPosition(caret + 1);
    if (Input::GetKeyDown(KeyCode::Home)) MoveTextStart();
    if (Input::GetKeyDown(KeyCode::End)) MoveTextEnd();
    if (Input::GetKeyDown(KeyCode::Return)) {
        if (lineType == LineType::MultiLine) Insert("\n");
        else {
            EndEdit();
            return;
        }
    }
    UpdateLabel();
}

void InputField::UpdateLabel() {
    if (Graphic* ph = placeholder.Get()) ph->SetEnabled(text.empty() && !focused);
    Text* label = textComponent.Get();
    if (!label) return;
    std::string shown;
    if (contentType == ContentType::Password)
        for (int i = 0; i < Utf8Length(text); ++i) shown += "\xE2\x80\xA2";  // bullet
    else shown = text;
    // The caret shows in the first half of each second; activation sets blink to 0, so it appears
    // at once.
    if (focused && std::fmod(blink, 1.0f) < 0.5f) {
        // A password has one 3-byte bullet per character, so caret 2 falls at byte 6 and still
        // matches the hidden text.
        size_t at = ByteAt(shown, caret);
        shown = shown.substr(0, at) + "|" + shown.substr(at);
    }
    // Whatever the player typed is shown as typed.
    label->SetPlainText(shown);
}

}  // namespace engine
