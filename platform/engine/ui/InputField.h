#pragma once

#include <string>
#include <vector>

#include "platform/engine/scene/Component.h"
#include "platform/engine/ui/PointerEvents.h"
#include "platform/engine/ui/Selectable.h"

namespace Engine::UI {

class Text;

// Typed text for the focused input field, fed by the backend or a script.
class TextEntry {
public:
    enum class Kind { Characters, Backspace, Submit };
    struct Event {
        Kind kind;
        std::string text;
    };
    static void PushCharacters(std::string utf8) { queue().push_back({Kind::Characters, std::move(utf8)}); }
    static void PushBackspace() { queue().push_back({Kind::Backspace, {}}); }
    static void PushSubmit() { queue().push_back({Kind::Submit, {}}); }
    // The events since the last call.
    static std::vector<Event> Take() {
        std::vector<Event> out;
        out.swap(queue());
        return out;
    }

private:
    static std::vector<Event>& queue() {
        static std::vector<Event> q;
        return q;
    }
};

// A one-line text field: focused by a press, edited by the typed text the event system hands to the focused
// field (typing while no field is focused is dropped), shown by its text component, with a placeholder while empty.
class InputField final : public Selectable, public IPointerClickHandler, public ISelectHandler, public IDeselectHandler {
public:
    enum class ContentType { Standard, IntegerNumber, DecimalNumber };
    ContentType contentType = ContentType::Standard;
    int characterLimit = 0; // 0: no limit
    UIEvent<const std::string&> onValueChanged;
    UIEvent<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    void setText(std::string text);
    bool isFocused() const { return focused_; }
    Text* textComponent() const;

    void OnPointerClick(PointerEventData& e) override;
    void OnSelect() override { focused_ = true; }
    void OnDeselect() override;
    // Applies typed characters, backspaces and a submit (which ends the editing).
    void Receive(const std::vector<TextEntry::Event>& events);
    void ApplyProperties(const nlohmann::json& properties) override;

protected:
    void Start() override { Refresh(); }

private:
    bool Accepts(char32_t c) const;
    void Refresh();

    std::string text_;
    bool focused_ = false;
    std::string textPath_;
    std::string placeholderPath_;
};

} // namespace Engine::UI
