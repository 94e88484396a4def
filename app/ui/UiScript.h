#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/scene/Component.h"

namespace Kestrune {

// A headless UI script: one step per line, '#' starts a comment.
//   open <formId>            opens a form by UIFormId and waits until it is open (at most 2 s)
//   close <formId>           closes the open form of that id
//   press <path>             clicks the widget at "Object/Child/..." and waits one frame
//   drag <path> <path>       presses the first widget, moves the pointer onto the second over a few frames,
//                            releases it there and waits one frame
//   type <text>              types into the focused input field and waits one frame
//   toast <text>             sends a toast message
//   wait <frames>            lets frames pass
//   expect <path> <text>     the Text at the path shows exactly <text> (the rest of the line)
//   expect-open <formId>     the form of that id is open
//   expect-closed <formId>   the form of that id is not open
struct UiScriptStep {
    enum class Kind { Open, Close, Press, Drag, Type, Toast, Wait, Expect, ExpectOpen, ExpectClosed, Screenshot };
    Kind kind;
    int line = 0;
    int number = 0;   // form id or frames
    std::string path; // widget path
    std::string text; // text, or the drop widget's path of a drag
};

class UiScript {
public:
    // The steps, or nullopt with "line N: ..." in `error`.
    static std::optional<UiScript> Parse(std::string_view source, std::string* error);
    const std::vector<UiScriptStep>& steps() const { return steps_; }

private:
    std::vector<UiScriptStep> steps_;
};

// Plays a UI script over the frames of the running game and counts the checks that passed and failed. The
// first step waits until the Form table has loaded (at most 20 s of real time).
class UiScriptRunner final : public Engine::Component {
public:
    void Load(UiScript script) { steps_ = script.steps(); }
    bool finished() const {
        return started_ && next_ >= steps_.size() && waitFrames_ == 0 && !opening_ && !dragging_;
    }
    int passed() const { return passed_; }
    int failed() const { return failed_; }
    // One line per failed check and a closing "N passed, N failed" line.
    const std::vector<std::string>& messages() const { return messages_; }
    std::function<void()> onFinished;
    // Saves the next drawn frame as a PNG at the path; none without a window (the step then does nothing).
    inline static std::function<void(const std::string& path)> takeScreenshot;

protected:
    void Update() override;

private:
    static constexpr int kDragMoves = 8;

    void Run(const UiScriptStep& step);
    // One frame of a drag in progress.
    void StepDrag();
    void Check(bool ok, const UiScriptStep& step, const std::string& detail);

    std::vector<UiScriptStep> steps_;
    bool started_ = false;
    float startupSeconds_ = 0.0f;
    size_t next_ = 0;
    int waitFrames_ = 0;
    const UiScriptStep* opening_ = nullptr;
    const UiScriptStep* dragging_ = nullptr;
    int dragMovesLeft_ = 0;
    float openingSeconds_ = 0.0f;
    int passed_ = 0;
    int failed_ = 0;
    bool reported_ = false;
    std::vector<std::string> messages_;
};

// Reads a script file and plays it from the next frame on a persistent object; nullptr with the reason
// ("file:line N: ...") when the file cannot be read or parsed.
UiScriptRunner* StartUiScript(const std::string& file, std::function<void()> onFinished, std::string* error);

} // namespace Kestrune
