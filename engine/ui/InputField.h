#pragma once
#include <string>

#include "engine/ui/Selectable.h"

namespace engine {

class Text;

// Single- or multi-line text entry. A tap selects and activates it; while focused it takes
// the typed text, Backspace, Delete, Left/Right/Home/End and Enter (ends a single-line edit).
// Tapping elsewhere ends the edit (onEndEdit) and deselects it (onDeselect).
class InputField : public Selectable, public ISelectHandler, public IPointerClickHandler {
public:
    enum class ContentType { Standard, IntegerNumber, EmailAddress, Password };
    enum class LineType { SingleLine, MultiLine };
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;  // shown while the text is empty
    ContentType contentType = ContentType::Standard;
    LineType lineType = LineType::SingleLine;
    int characterLimit = 0;  // 0 = none

    UiEvent<const std::string&> onValueChanged;
    UiEvent<const std::string&> onEndEdit;
    UiEvent<const std::string&> onSelect;
    UiEvent<const std::string&> onDeselect;

    const std::string& GetText() const { return text; }
    void SetText(const std::string& t);
    void SetTextWithoutNotify(const std::string& t);

    // Caret in characters (not bytes).
    int CaretPosition() const { return caret; }
    void SetCaretPosition(int p);
    void MoveTextEnd(bool shift = false);
    void MoveTextStart(bool shift = false);

    bool IsFocused() const { return focused; }
    void ActivateInputField();
    void DeactivateInputField();

    void Start() override { UpdateLabel(); }
    void Update() override;
    void OnSelect() override;
    void OnDeselect() override;
    void OnPointerClick(PointerEventData& e) override;
    void OnDisable() override;

private:
    std::string Filter(const std::string& typed) const;
    void Insert(const std::string& s);
    void EraseBefore();
    void EraseAfter();
    void Changed();
    void UpdateLabel();
    void EndEdit();

    std::string text;
    int caret = 0;
    bool focused = false;
    float blink = 0;
};

}  // namespace engine
