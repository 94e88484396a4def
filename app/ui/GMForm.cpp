/*
 * Turns a line of text such as "additem:2000:1000" into a call on the installed GMCommands. The
 * presets only fill the field; SendGM splits it, converts the arguments, makes the call and closes
 * the form. The UnLock methods skip the text and call the commands directly. All of them reach the
 * game through Commands(), which gives null while the debugger window is off, so the result is
 * tested before each use.
 */
#include "app/ui/GMForm.h"

#include <charconv>
#include <optional>

#include <fmt/format.h>

#include "platform/engine/Log.h"

#include "platform/engine/scene/GameObject.h"
#include "platform/engine/ui/InputField.h"
#include "platform/engine/ui/UIProperties.h"
#include "platform/framework/debugger/DebuggerComponent.h"

namespace Kestrune {

namespace {

// Item ids, passed to AddBagItem either through the preset text or directly.
constexpr int kCoin = 2000, kGem = 3000, kEnergy = 4000, kPlayerExp = 1000;

// Cuts at every colon and keeps empty pieces: "a::b" gives "a", "" and "b". Even an empty text
// gives one empty piece, so the result always has an element 0.
std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t at = text.find(':', start);
        parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) break;
        start = at + 1;
    }
    return parts;
}

// The platform's integer conversion: surrounding white space and a sign allowed, nothing else.
std::optional<int> ToInt(const std::vector<std::string>& parts, size_t index) {
    // A missing argument reads the same as a broken one, so callers need only one test.
    if (index >= parts.size()) return std::nullopt;
    std::string_view s = parts[index];
    auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
    while (!s.empty() && space(s.front())) s.remove_prefix(1);
    while (!s.empty() && space(s.back())) s.remove_suffix(1);
    // from_chars accepts a minus sign but no plus, so a leading plus is removed first.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    int value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // Comparing `end` with the end of the text rejects trailing characters: "12x" parses 12 but
    // stops early. A number outside the range of int sets `ec`.
    if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return value;
}

} // namespace

void GMForm::ApplyProperties(const nlohmann::json& p) { Engine::UI::Read(p, "field", fieldPath_); }

void GMForm::OnInit(const std::any& userData) {
    UGuiForm::OnInit(userData);
    Engine::GameObject* go = Engine::UI::ResolvePath(gameObject(), fieldPath_);
    GMField = go ? go->GetComponent<Engine::UI::InputField>() : nullptr;
}

void GMForm::OnOpen(const std::any& userData) {
    UGuiForm::OnOpen(userData);
    // The base step has already run, so the form is fully open when it closes itself again.
    if (!Framework::DebuggerComponent::IsActiveWindow()) {
        Engine::Log::Warning("GMForm is only available while the debugger window is active.");
        Close();
    }
}

// Null also when no implementation has been installed. The pointer is not owned by the caller; the
// shared pointer behind commands_() keeps the object alive.
GMCommands* GMForm::Commands() { return Framework::DebuggerComponent::IsActiveWindow() ? commands_().get() : nullptr; }

void GMForm::Fill(std::string text) {
    if (GMField) GMField->setText(std::move(text));
}

void GMForm::AddCoin() { Fill(fmt::format("additem:{0}:1000", kCoin)); }
void GMForm::AddGem() { Fill(fmt::format("additem:{0}:1000", kGem)); }
void GMForm::AddEnergy() { Fill(fmt::format("additem:{0}:1000", kEnergy)); }
// "itemId" is a placeholder: it does not convert to a number, so sending it unchanged does nothing
// and leaves the console open.
void GMForm::AddItem() { Fill("additem:itemId:1000"); }
void GMForm::AddPlayTime() { Fill("addplaytime"); }
void GMForm::AddMail() { Fill("addemail:1001"); }
void GMForm::AddSkillGroup() { Fill("addSkillGroup:100"); }

void GMForm::SendGM() {
    GMCommands* c = Commands();
    // Without a field the text is empty, no command name matches and the form just closes.
    std::vector<std::string> parts = Split(GMField ? GMField->text() : std::string());
    const std::string& name = parts[0];
    // A missing or broken argument changes nothing and keeps the console open for a correction.
    if (name == "additem") {
        auto id = ToInt(parts, 1), count = ToInt(parts, 2);
        // Both arguments are checked before the call: "additem:2000" has no count and returns
        // here, without reaching Close.
        if (!id || !count) return;
        if (c) c->AddBagItem(*id, *count);
    } else if (name == "addemail") {
        auto id = ToInt(parts, 1);
        if (!id) return;
        if (c) c->AddEmailById(*id);
    } else if (name == "setitem") {
        auto id = ToInt(parts, 1), count = ToInt(parts, 2);
        if (!id || !count) return;
        if (c) c->SetItem(*id, *count);
    } else if (name == "addplaytime") {
        if (c) {
            c->AddPlayTime();
            // Follows AddPlayTime so that the unlock check sees the run just added.
            c->ReadyUnLockModule();
        }
    } else if (name == "addTalent") {
        auto id = ToInt(parts, 1);
        if (!id) return;
        if (c) c->AddTalent(*id);
    } else if (name == "checkUIQueue") {
        if (c) {
            c->AddBagItem(11009, 100);
            c->AddBagItem(kPlayerExp, 100);
        }
    }
    Close();
}

// Leaves the console open, so UnLockAllModuleData can call it as a step and close the form itself.
void GMForm::UnLockAllEquip() {
    GMCommands* c = Commands();
    if (!c) return;
    for (int item : c->MutationEquipCardItems()) c->AddBagItem(item, 10);
}

void GMForm::UnLockAllModuleData() {
    if (GMCommands* c = Commands()) {
        // Five runs and the equipment cards are added first; the unlock check comes last so that
        // it sees them all.
        for (int i = 0; i < 5; ++i) c->AddPlayTime();
        UnLockAllEquip();
        c->ReadyUnLockModule();
    }
    Close();
}

void GMForm::UnLockAllPlayTalent() {
    if (GMCommands* c = Commands()) c->UnLockAllTalent();
    Close();
}

} // namespace Kestrune
