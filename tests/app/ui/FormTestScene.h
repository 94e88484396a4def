/*
 * Builds a small running UI framework for tests and tears it down again. The constructor resets
 * the engine's global state, prepares a temporary resource root, adds the framework components and
 * loads a Form table that it encodes as bytes in memory. A test then writes templates, opens forms
 * through the ui pointer and calls Frame, which moves the clock, the framework, the world and the
 * animators in a fixed order. The engine state, the framework and the root folder belong to the
 * whole process, so one scene may be alive at a time.
 */
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/ui/UIForms.h"
#include "app/ui/UIQueueCtrl.h"
#include "data/tables/DataTable_Form.h"
#include "data/tables/DataTable_Language.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/scene/World.h"
#include "platform/engine/tween/Tweens.h"
#include "platform/framework/core/FrameworkEntry.h"
#include "platform/framework/datatable/DataTableComponent.h"
#include "platform/framework/debugger/DebuggerComponent.h"
#include "platform/framework/event/EventComponent.h"
#include "platform/framework/resource/ResourceComponent.h"
#include "platform/framework/ui/UIComponent.h"
#include "tests/support/ResourceRoot.h"

namespace Kestrune::Testing {

// One Form table row for the test's table.
struct FormRow {
    int id;
    std::string asset;
    std::string group;
    bool allowMulti = false;
    bool pauseCovered = false;
    bool closeChangeScene = false;
};

// The framework with the UI manager, a Form table of the given rows and form templates written to a
// temporary resource root ("Assets/Res/UIForms/<Name>.prefab"), with the built animator controllers that the
// shipped templates name. Frames advance game and real time together.
class FormTestScene {
public:
    explicit FormTestScene(const std::vector<FormRow>& rows, bool debugger = false) {
        Engine::World::Reset();
        Engine::Time::Reset();
        Engine::Input::Reset();
        // The scene keeps a share of the clock so that Frame can advance the same one the engine
        // reads.
        clock = std::make_shared<Engine::ManualClock>();
        Engine::Time::SetClock(clock);
        Engine::Screen::SetSize(1080, 1920);
        // The process id keeps test programs that run side by side out of each other's folder.
        root = std::filesystem::temp_directory_path() / ("kestrune-forms-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "Assets/Res/UIForms");
        // The controllers are optional: without built content the folder is missing and the scene
        // still works for templates that need none.
        if (const auto controllers = BuiltResourceRoot() / "Assets/Res/Animation"; std::filesystem::exists(controllers))
            std::filesystem::copy(controllers, root / "Assets/Res/Animation",
                                  std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        Engine::Resources::SetRoot(root);
        RegisterUIForms();
        // FrameworkEntry takes ownership and hands back a plain pointer. The order matters, since
        // the table and UI components are given the event and resource components created before
        // them.
        events = Framework::FrameworkEntry::Add(std::make_unique<Framework::EventComponent>());
        resources = Framework::FrameworkEntry::Add(std::make_unique<Framework::ResourceComponent>());
        tables = Framework::FrameworkEntry::Add(std::make_unique<Framework::DataTableComponent>(*events));
        ui = Framework::FrameworkEntry::Add(std::make_unique<Framework::UIComponent>(
            events, resources, Framework::UIComponent::Options{{1080.0f, 1920.0f}, 0.0f}));
        Framework::FrameworkEntry::Add(std::make_unique<Framework::DebuggerComponent>(debugger));
        AddUIGroups(*ui);
        // CreateDataTable reports failure as a text and success as an empty one. Throwing here
        // fails the test at once instead of leaving every later open without its row.
        std::string error = tables->CreateDataTable(DataTable_Form::RowType(), "", FormTable(rows));
        if (!error.empty()) throw std::runtime_error(error);
    }
    ~FormTestScene() {
        // The queue outlives the scene, so popups left waiting by one test would otherwise show up
        // in the next.
        UIQueueCtrl::Instance().Reset();
        // Running tweens go before the framework and the world, while the objects they may move
        // still exist.
        Engine::Tweening::TweenManager::KillAll();
        Framework::FrameworkEntry::Shutdown();
        Engine::World::Reset();
        Engine::Input::Reset();
        Engine::Time::SetClock(nullptr);
        Engine::Time::Reset();
        std::filesystem::remove_all(root);
    }

    // A Language table of English texts.
    void AddLanguageTable(const std::vector<std::pair<int, std::string>>& rows) {
        std::vector<uint8_t> file;
        for (const auto& [id, english] : rows) {
            std::vector<uint8_t> row;
            Int(row, id);
            for (int column = 0; column < 11; ++column) String(row, column == 2 ? english : std::string());
            Int(file, static_cast<int>(row.size()));
            file.insert(file.end(), row.begin(), row.end());
        }
        std::string error = tables->CreateDataTable(DataTable_Language::RowType(), "", file);
        if (!error.empty()) throw std::runtime_error(error);
    }

    void WriteForm(const std::string& name, const std::string& json) const {
        // The stream is a temporary, so the file is flushed and closed at the end of the statement
        // and can be loaded by the next call.
        std::ofstream(root / "Assets/Res/UIForms" / (name + ".prefab")) << json;
    }

    // Runs one frame. The clock moves first so that the new frame begins at the new time.
    // Animators run after the world's Update and before its late update, so late code sees the
    // animated state, and cleanup comes last.
    void Frame(float dt = 0.1f) {
        clock->Advance(dt);
        Engine::Input::BeginFrame();
        Engine::Time::BeginFrame(dt);
        Framework::FrameworkEntry::Update(Engine::Time::deltaTime(), Engine::Time::unscaledDeltaTime());
        Engine::World::Current().Update();
        Engine::Animators::UpdateAll(Engine::Time::deltaTime(), Engine::Time::unscaledDeltaTime());
        Engine::World::Current().LateUpdateAndCleanup();
    }
    void Frames(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i) Frame(dt);
    }

    std::filesystem::path root;
    std::shared_ptr<Engine::ManualClock> clock;
    // These four point to components owned by FrameworkEntry and are valid until the destructor
    // shuts it down.
    Framework::EventComponent* events = nullptr;
    Framework::ResourceComponent* resources = nullptr;
    Framework::DataTableComponent* tables = nullptr;
    Framework::UIComponent* ui = nullptr;

private:
    // Writes four bytes, lowest first: 1010 is 0x3F2 and becomes F2 03 00 00. The cast to unsigned
    // makes the shifts give the two's complement bytes of a negative value.
    static void Int(std::vector<uint8_t>& out, int v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
    }
    // Writes the length in bytes, seven bits at a time from the lowest, with the high bit set
    // while more follow, then the text. A length of 300 becomes AC 02. The loop tests at its end
    // so that an empty string still writes its single zero.
    static void String(std::vector<uint8_t>& out, const std::string& s) {
        size_t n = s.size();
        do {
            uint8_t b = n & 0x7F;
            n >>= 7;
            out.push_back(static_cast<uint8_t>(b | (n ? 0x80 : 0)));
        } while (n);
        out.insert(out.end(), s.begin(), s.end());
    }
    // Puts the size of each row in front of it. The row {4, "Tips", "Hud", true} takes 4 + 5 + 4 +
    // 3 = 16 bytes, the last three being the flags as 0 or 1.
    static std::vector<uint8_t> FormTable(const std::vector<FormRow>& rows) {
        std::vector<uint8_t> file;
        for (const FormRow& r : rows) {
            std::vector<uint8_t> row;
            Int(row, r.id);
            String(row, r.asset);
            String(row, r.group);
            row.push_back(r.allowMulti);
            row.push_back(r.pauseCovered);
            row.push_back(r.closeChangeScene);
            Int(file, static_cast<int>(row.size()));
            file.insert(file.end(), row.begin(), row.end());
        }
        return file;
    }
};

} // namespace Kestrune::Testing
