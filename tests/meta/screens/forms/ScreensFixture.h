/*
 * Builds a running game for form tests: the base fixture supplies tables, saves, bag and events,
 * the MetaGame controllers are created over them, and a UI scene holds the forms. A derived test
 * passes its form rows to the constructor, fills its tables, calls StartGame and only then opens
 * forms, because scene is null until that call.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/ui/UGuiForm.h"
#include "app/ui/UIExtension.h"
#include "meta/controllers/MetaGame.h"
#include "meta/screens/ProgressionScreens.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/ui/Text.h"
#include "tests/app/ui/FormTestScene.h"
#include "tests/meta/controllers/ControllersFixture.h"

namespace Kestrune::Testing {

// The running game's controllers over table text, and the UI manager with the shipped form templates.
class ScreensFixture : public ControllersFixture {
protected:
    explicit ScreensFixture(const std::vector<FormRow>& forms) : forms_(forms) {}
    // The scene goes first, so forms torn down with it can still reach the controllers.
    ~ScreensFixture() override {
        scene.reset();
        MetaGame::Shutdown();
    }

    // Makes the controllers (after the tables are in) and the UI scene.
    void StartGame() {
        StartUp();
        // The lambda captures this, so a change to featuresOpen after the start still takes
        // effect, and the game must not outlive the fixture.
        MetaGame::Create({tables, events, *saves, *bag, [this](ModuleName) { return featuresOpen; }}, false);
        game().quests().InitData();
        scene = std::make_unique<FormTestScene>(forms_);
        RegisterProgressionScreens();
        // The environment variable takes precedence over the folder compiled in.
        const char* resources = std::getenv("KESTRUNE_RESOURCES");
        if (!resources) resources = KESTRUNE_BUILT_RESOURCES;
        for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(resources) / "Assets/Res/UIForms"))
            std::filesystem::copy_file(entry.path(), scene->root / "Assets/Res/UIForms" / entry.path().filename(),
                                       std::filesystem::copy_options::overwrite_existing);
    }
    MetaGame& game() { return *MetaGame::Current(); }

    template <typename T>
    T* Open(UIFormId id) {
        // A failed open is recorded without stopping the test. The cast gives null for a form of
        // another type, so callers check the result before using it.
        EXPECT_TRUE(UIExtension::OpenUIForm(*scene->ui, id));
        scene->Frame();
        return dynamic_cast<T*>(UIExtension::GetUIForm(*scene->ui, id));
    }
    // The object at a path below the form's root.
    static Engine::GameObject* At(UGuiForm& form, std::string_view path) {
        Engine::Transform* t = form.gameObject()->transform().Find(path);
        return t ? t->gameObject() : nullptr;
    }
    // A missing object or Text gives a message with the path, so a failed comparison names what
    // was not found.
    static std::string TextAt(UGuiForm& form, std::string_view path) {
        Engine::GameObject* go = At(form, path);
        auto* text = go ? go->GetComponent<Engine::UI::Text>() : nullptr;
        return text ? text->text() : "(no text at " + std::string(path) + ")";
    }

    static std::string TextIn(Engine::GameObject* root, std::string_view path) {
        Engine::Transform* t = root->transform().Find(path);
        auto* text = t ? t->gameObject()->GetComponent<Engine::UI::Text>() : nullptr;
        return text ? text->text() : "(no text at " + std::string(path) + ")";
    }

    std::unique_ptr<FormTestScene> scene;

private:
    std::vector<FormRow> forms_;
};

} // namespace Kestrune::Testing
