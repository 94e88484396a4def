#pragma once

#include <functional>
#include <memory>

namespace Engine::Render {
class RenderTexture;
}

namespace Kestrune {

// What the battle layer runs in the fight procedure, installed by the program (the shell does not know the
// battle): on entering the fight, every frame, and on leaving it; the chapter's hero, and the start of a fight
// once the HUD has opened and the hero exists.
struct FightHooks {
    std::function<void()> onEnter;
    std::function<void(float elapseSeconds, float realElapseSeconds)> onUpdate;
    std::function<void()> onLeave;
    // The battle camera's rig and view (preload).
    std::function<void()> initCamera;
    // Shows the chapter's hero once in a run (preload and menu entry).
    std::function<void()> initChapter;
    // The hero exists; none counts as existing.
    std::function<bool()> heroExists;
    // Starts (or restarts in place) the fight controller on a pass and stage.
    std::function<void(int passId, int stageId, bool isEndlessMode, bool enterBySave)> startFight;
    // The texture the menu camera draws the hero into (the home screen shows it).
    std::function<std::shared_ptr<Engine::Render::RenderTexture>()> mainMenuTexture;

    inline static FightHooks* installed = nullptr;
};

} // namespace Kestrune
