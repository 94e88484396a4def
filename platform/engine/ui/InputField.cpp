/*
 * Keeps the text of an input field and turns typed events into edits. Receive feeds characters and
 * backspaces to setText, which filters them, updates the display and then notifies listeners.
 * Focus follows selection: a click asks the event system to select the node, OnSelect sets the
 * focus and OnDeselect ends the editing.
 */
#include "platform/engine/ui/InputField.h"

#include "platform/engine/scene/GameObject.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/Font.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UIActions.h"
#include "platform/engine/ui/UIProperties.h"

namespace Engine::UI {

// Resolved anew on each call; null when the path is empty, leads nowhere or its object has no
// Text.
Text* InputField::textComponent() const {
    GameObject* go = textPath_.empty() ? nullptr : ResolvePath(gameObject(), textPath_);
    return go ? go->GetComponent<Text>() : nullptr;
}

void InputField::setText(std::string text) {
    std::u32string filtered;
    // The limit counts accepted code points, not bytes: "a1b2c3" as IntegerNumber with limit 2
    // becomes "12".
    for (char32_t c : DecodeUtf8(text))
        if (Accepts(c) && (characterLimit <= 0 || static_cast<int>(filtered.size()) < characterLimit)) filtered.push_back(c);
    std::string value = EncodeUtf8(filtered);
    // Input that was filtered away entirely ends here, without a refresh or an event.
    if (value == text_) return;
    text_ = std::move(value);
    Refresh();
    onValueChanged.Invoke(text_);
}

bool InputField::Accepts(char32_t c) const {
    // Control characters, line breaks among them, are refused for every content type.
    if (c < U' ') return false;
    if (contentType == ContentType::IntegerNumber) return (c >= U'0' && c <= U'9') || c == U'-';
    if (contentType == ContentType::DecimalNumber) return (c >= U'0' && c <= U'9') || c == U'-' || c == U'.';
    return true;
}

void InputField::Refresh() {
    if (Text* t = textComponent()) t->setText(text_);
    if (!placeholderPath_.empty())
        if (GameObject* p = ResolvePath(gameObject(), placeholderPath_)) p->SetActive(text_.empty());
}

void InputField::OnPointerClick(PointerEventData&) {
    if (!IsInteractable()) return;
    if (EventSystem* es = EventSystem::current())
        es->SetSelectedGameObject(gameObject());
    else
        focused_ = true;
}

void InputField::OnDeselect() {
    // Makes onEndEdit fire once per focus, even if a listener causes another deselect.
    if (!focused_) return;
    focused_ = false;
    onEndEdit.Invoke(text_);
}

void InputField::Receive(const std::vector<TextEntry::Event>& events) {
    if (!focused_ || !IsInteractable()) return;
    for (const TextEntry::Event& e : events) {
        if (e.kind == TextEntry::Kind::Characters) {
            setText(text_ + e.text);
        } else if (e.kind == TextEntry::Kind::Backspace) {
            // Works on code points, since removing one byte could split a UTF-8 sequence.
            std::u32string chars = DecodeUtf8(text_);
            if (!chars.empty()) chars.pop_back();
            setText(EncodeUtf8(chars));
        } else if (EventSystem* es = EventSystem::current(); es && es->currentSelectedGameObject() == gameObject()) {
            // Clears the selection too, so that it does not outlive the focus.
            es->SetSelectedGameObject(nullptr);
        } else {
            OnDeselect();
        }
    }
}

void InputField::ApplyProperties(const nlohmann::json& p) {
    Selectable::ApplyProperties(p);
    Read(p, "textComponent", textPath_);
    Read(p, "placeholder", placeholderPath_);
    Read(p, "characterLimit", characterLimit);
    ReadEnum(p, "contentType", contentType,
             {std::pair{"Standard", ContentType::Standard}, {"IntegerNumber", ContentType::IntegerNumber},
              {"DecimalNumber", ContentType::DecimalNumber}});
    Read(p, "text", text_);
    UIActions::Bind(p, "onEndEdit", *gameObject(), onEndEdit);
}

} // namespace Engine::UI
