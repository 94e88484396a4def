#pragma once

#include "platform/framework/core/FrameworkModule.h"

namespace Framework {

// Game speed (the engine's time scale), pause and resume of the whole game, and the editor-resource flag.
class BaseComponent final : public FrameworkModule {
public:
    float GameSpeed() const { return gameSpeed_; }
    // Negative speeds become 0. Ignored while the game is paused.
    void SetGameSpeed(float speed);
    bool IsGamePaused() const { return paused_; }
    bool IsNormalGameSpeed() const { return gameSpeed_ == 1.0f; }
    // Speed 0 until ResumeGame, which restores the speed from before the pause. Repeated calls change nothing.
    void PauseGame();
    void ResumeGame();
    // Speed 1; ignored while the game is paused.
    void ResetNormalGameSpeed();

    // Whether resources come straight from the editor's asset folder (no resource initialisation needed).
    bool EditorResourceMode() const { return editorResourceMode_; }
    void SetEditorResourceMode(bool editorResourceMode) { editorResourceMode_ = editorResourceMode; }

private:
    void Apply(float speed);

    float gameSpeed_ = 1.0f;
    float speedBeforePause_ = 1.0f;
    bool paused_ = false;
    bool editorResourceMode_ = false;
};

} // namespace Framework
