/*
 * Sets up a small UI world for a test and steps it by hand. The constructor resets the
 * process-wide world, time and input, then creates the event system and the canvas under which
 * Build places templates. Tests queue input and call Frame to have it handled; the destructor
 * resets the world and input for the next test.
 */
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/ObjectTemplate.h"
#include "platform/engine/scene/World.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/UIComponents.h"

namespace Engine::UI::Testing {

// A 540x960 screen with a root canvas scaled from 1080x1920 and an event system; frames of 1/60 s.
class UiTestScene {
public:
    UiTestScene() {
        World::Reset();
        Time::Reset();
        Input::Reset();
        Screen::SetSize(540, 960);
        // Must run before Build, because templates name their component types by string.
        RegisterUIComponents();
        GameObject* es = GameObject::Create("EventSystem");
        es->AddComponent<EventSystem>();
        // Tests address objects by path from this name, as in "Canvas/Scroll".
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<CanvasScaler>();
    }
    ~UiTestScene() {
        World::Reset();
        Input::Reset();
    }

    // Builds an object template under the canvas; fails the test on a template error.
    GameObject* Build(const nlohmann::json& description, GameObject* parent = nullptr) {
        std::string error;
        GameObject* go = ObjectTemplate::Instantiate(description, &(parent ? parent : canvas)->transform(), &error);
        // Throwing spares callers a null check, and GoogleTest reports the exception as a failure.
        if (!go) throw std::runtime_error(error);
        return go;
    }

    void Frame(float dt = 1.0f / 60.0f) {
        // Input and time are advanced first, so that the updates below see this frame's events and
        // step.
        Input::BeginFrame();
        Time::BeginFrame(dt);
        World::Current().Update();
        World::Current().LateUpdateAndCleanup();
    }

    void Frames(int n, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < n; ++i) Frame(dt);
    }

    GameObject* canvas = nullptr;
};

} // namespace Engine::UI::Testing
