/*
 * Parses a line-based UI script into steps and plays them against the running game. StartUiScript
 * reads and parses the file, then puts a UiScriptRunner on a persistent object. Its Update waits
 * for startup, finishes a pending open, drag or frame wait, and then runs steps in a row until one
 * of them has to wait again. Failed checks become messages and do not stop the script; a summary
 * and the callback come once at the end.
 */
#include "app/ui/UiScript.h"

#include <charconv>
#include <sstream>

#include <fmt/format.h>

#include "common/events/ToastEventArgs.h"
#include "app/ui/UIExtension.h"
#include "data/tables/DataTable_Form.h"
#include "platform/engine/Time.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/storage/AtomicFile.h"
#include "platform/engine/ui/InputField.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UiDriver.h"
#include "platform/framework/core/FrameworkEntry.h"
#include "platform/framework/datatable/DataTableComponent.h"
#include "platform/framework/event/EventComponent.h"
#include "platform/framework/ui/UIComponent.h"

namespace Kestrune {

namespace {

// Waits are counted in real seconds, so that a fast window and a fixed-step run agree.
constexpr float kOpenTimeoutSeconds = 2.0f;
// Far longer than the open timeout, as it covers loading the Form table before the first step.
constexpr float kStartupSeconds = 20.0f;

bool FormTableLoaded() {
    auto* tables = Framework::FrameworkEntry::Get<Framework::DataTableComponent>();
    return tables && tables->GetDataTable<DataTable_Form>();
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// The whole text must be a number in int range: "12" gives 12, while "12x", "+5", an empty text
// and an overflowing value give none.
std::optional<int> Number(std::string_view s) {
    int v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

} // namespace

// Stops at the first bad line and returns no partial script. `error` may be null.
std::optional<UiScript> UiScript::Parse(std::string_view source, std::string* error) {
    using Kind = UiScriptStep::Kind;
    UiScript script;
    int lineNo = 0;
    std::istringstream in{std::string(source)};
    std::string raw;
    auto fail = [&](const std::string& why) {
        if (error) *error = fmt::format("line {}: {}", lineNo, why);
        return std::nullopt;
    };
    while (std::getline(in, raw)) {
        // Blank and comment lines are counted too, so reported numbers match the file.
        ++lineNo;
        std::string_view line = Trim(raw);
        // Only a '#' at the start of the trimmed line makes a comment; further on it belongs to
        // the argument.
        if (line.empty() || line.front() == '#') continue;
        size_t space = line.find(' ');
        std::string_view word = line.substr(0, space);
        std::string_view rest = space == std::string_view::npos ? std::string_view{} : Trim(line.substr(space + 1));
        UiScriptStep step{Kind::Wait, lineNo, 0, {}, {}};
        if (word == "open" || word == "close" || word == "expect-open" || word == "expect-closed" || word == "wait") {
            auto n = Number(rest);
            // A negative frame count would never count down to zero, so it is refused; form ids
            // are not limited here.
            if (!n || (word == "wait" && *n < 0)) return fail(fmt::format("'{}' needs a number", word));
            step.number = *n;
            step.kind = word == "open" ? Kind::Open : word == "close" ? Kind::Close : word == "wait" ? Kind::Wait
                        : word == "expect-open" ? Kind::ExpectOpen : Kind::ExpectClosed;
        } else if (word == "press") {
            if (rest.empty()) return fail("'press' needs a widget path");
            step.kind = Kind::Press;
            step.path = std::string(rest);
        } else if (word == "drag") {
            // The first space ends the first path, so that path cannot contain spaces, whereas
            // 'press' takes the whole rest of the line.
            size_t split = rest.find(' ');
            if (split == std::string_view::npos) return fail("'drag' needs the widget to press and the one to drop on");
            step.kind = Kind::Drag;
            step.path = std::string(rest.substr(0, split));
            step.text = std::string(Trim(rest.substr(split + 1)));
        } else if (word == "screenshot") {
            if (rest.empty()) return fail("'screenshot' needs a file");
            step.kind = Kind::Screenshot;
            step.path = std::string(rest);
        } else if (word == "type" || word == "toast") {
            step.kind = word == "type" ? Kind::Type : Kind::Toast;
            step.text = std::string(rest);
        } else if (word == "expect") {
            size_t split = rest.find(' ');
            if (rest.empty()) return fail("'expect' needs a widget path and a text");
            step.kind = Kind::Expect;
            step.path = std::string(rest.substr(0, split));
            // With a path alone the expected text is empty, so the step checks that the widget
            // shows nothing.
            step.text = split == std::string_view::npos ? std::string() : std::string(Trim(rest.substr(split + 1)));
        } else {
            return fail(fmt::format("unknown step '{}'", word));
        }
        script.steps_.push_back(std::move(step));
    }
    return script;
}

// `detail` is used only on failure, though callers format it either way.
void UiScriptRunner::Check(bool ok, const UiScriptStep& step, const std::string& detail) {
    if (ok) {
        ++passed_;
        return;
    }
    ++failed_;
    messages_.push_back(fmt::format("ui-script line {}: {}", step.line, detail));
}

void UiScriptRunner::Run(const UiScriptStep& step) {
    using Kind = UiScriptStep::Kind;
    Framework::UIComponent* ui = UIExtension::Manager();
    switch (step.kind) {
    case Kind::Open:
        if (!ui || !UIExtension::OpenUIForm(*ui, step.number)) {
            // No serial id also comes back when a single-instance form is already there; the step
            // passes if that form is open.
            Check(ui && UIExtension::HasUIForm(*ui, step.number), step, fmt::format("form {} did not open", step.number));
            return;
        }
        // Points into steps_, which must therefore not change while the script plays. Update
        // clears it, and a form that opens in time adds nothing to the passed count.
        opening_ = &step;
        openingSeconds_ = 0.0f;
        return;
    case Kind::Close:
        if (UGuiForm* form = ui ? UIExtension::GetUIForm(*ui, step.number) : nullptr)
            UIExtension::CloseUIForm(*ui, *form);
        else
            Check(false, step, fmt::format("form {} is not open", step.number));
        // The frame is waited for even after a failure, and a successful close is not counted as a
        // check.
        waitFrames_ = 1;
        return;
    case Kind::Press:
        Check(Engine::UI::UiDriver::Click(step.path), step, fmt::format("no widget at '{}'", step.path));
        waitFrames_ = 1;
        return;
    case Kind::Drag:
        if (!Engine::UI::UiDriver::PressDown(step.path)) {
            Check(false, step, fmt::format("no widget at '{}'", step.path));
            return;
        }
        dragging_ = &step;
        dragMovesLeft_ = kDragMoves;
        return;
    case Kind::Type:
        Engine::UI::TextEntry::PushCharacters(step.text);
        waitFrames_ = 1;
        return;
    case Kind::Toast:
        if (auto* events = Framework::FrameworkEntry::Get<Framework::EventComponent>())
            events->Fire(this, ToastEventArgs::CreateMessage(step.text));
        return;
    // With 0 the next step runs in the same Update. With 1 the next Update only counts down, and
    // the following one runs the step.
    case Kind::Wait: waitFrames_ = step.number; return;
    case Kind::Screenshot:
        if (takeScreenshot) takeScreenshot(step.path);
        waitFrames_ = 1;
        return;
    case Kind::Expect: {
        Engine::GameObject* go = Engine::UI::UiDriver::Find(step.path);
        auto* text = go ? go->GetComponent<Engine::UI::Text>() : nullptr;
        if (!text) {
            Check(false, step, fmt::format("no text at '{}'", step.path));
            return;
        }
        Check(text->text() == step.text, step, fmt::format("'{}' shows '{}', expected '{}'", step.path, text->text(), step.text));
        return;
    }
    case Kind::ExpectOpen:
        Check(ui && UIExtension::HasUIForm(*ui, step.number), step, fmt::format("form {} is not open", step.number));
        return;
    case Kind::ExpectClosed:
        // Without a UI manager no form can be open, so this passes where expect-open fails.
        Check(!ui || !UIExtension::HasUIForm(*ui, step.number), step, fmt::format("form {} is open", step.number));
        return;
    }
}

// After the press, eight Updates move the pointer and a ninth releases it; the drag counts as one
// passed check.
void UiScriptRunner::StepDrag() {
    const UiScriptStep& step = *dragging_;
    if (dragMovesLeft_ == 0) {
        Engine::UI::UiDriver::Release({});
        Check(true, step, {});
        dragging_ = nullptr;
        waitFrames_ = 1;
        return;
    }
    // Looked up again for each move, so a target that shifts during the drag is still followed.
    auto target = Engine::UI::UiDriver::CenterOf(Engine::UI::UiDriver::Find(step.text));
    if (!target) {
        // The pointer is released on failure as well, or it would stay pressed for the steps that
        // follow.
        Engine::UI::UiDriver::Release({});
        Check(false, step, fmt::format("no widget at '{}'", step.text));
        dragging_ = nullptr;
        return;
    }
    // Each move covers the remaining distance divided by the moves left, so the last one lands on
    // the target. Over 80 units that is 80/8 = 10, then 70/7 = 10, and so on.
    Engine::UI::UiDriver::MoveBy((*target - Engine::UI::UiDriver::pointer()) / static_cast<float>(dragMovesLeft_));
    --dragMovesLeft_;
}

void UiScriptRunner::Update() {
    if (!started_) {
        startupSeconds_ += Engine::Time::unscaledDeltaTime();
        // Once the time is up the script starts even without the table, so it cannot hang here.
        if (!FormTableLoaded() && startupSeconds_ < kStartupSeconds) return;
        started_ = true;
    }
    if (opening_) {
        Framework::UIComponent* ui = UIExtension::Manager();
        // Whether the form opened or timed out, control falls through and the next steps may run
        // in this same Update.
        if (ui && UIExtension::HasUIForm(*ui, opening_->number)) {
            opening_ = nullptr;
        } else if ((openingSeconds_ += Engine::Time::unscaledDeltaTime()) >= kOpenTimeoutSeconds) {
            Check(false, *opening_, fmt::format("form {} did not open within {} s", opening_->number, kOpenTimeoutSeconds));
            opening_ = nullptr;
        } else {
            return;
        }
    }
    if (dragging_) {
        StepDrag();
        return;
    }
    if (waitFrames_ > 0) {
        --waitFrames_;
        return;
    }
    while (next_ < steps_.size() && waitFrames_ == 0 && !opening_ && !dragging_) Run(steps_[next_++]);
    if (finished() && !reported_) {
        // Set before the callback, so the summary and onFinished happen once although Update keeps
        // running.
        reported_ = true;
        messages_.push_back(fmt::format("ui-script: {} passed, {} failed", passed_, failed_));
        if (onFinished) onFinished();
    }
}

UiScriptRunner* StartUiScript(const std::string& file, std::function<void()> onFinished, std::string* error) {
    std::string source, why;
    if (!Engine::ReadWholeFile(file, source, &why)) {
        if (error) *error = "The UI script cannot be read: " + why;
        return nullptr;
    }
    // Parsed before any object is created, so a bad script leaves nothing behind in the scene.
    auto script = UiScript::Parse(source, &why);
    if (!script) {
        if (error) *error = file + ":" + why;
        return nullptr;
    }
    Engine::GameObject* host = Engine::GameObject::Create("UiScript");
    Engine::GameObject::DontDestroyOnLoad(host);
    auto* runner = host->AddComponent<UiScriptRunner>();
    runner->Load(std::move(*script));
    runner->onFinished = std::move(onFinished);
    // The runner belongs to its host object; the caller only borrows the pointer.
    return runner;
}

} // namespace Kestrune
