/*
 * Runs one named sample scene from start to finish without the game's own setup. It seeds the
 * random generators, opens a backend, builds the scene and steps the runtime until the frame
 * limit, a closed window or a stop signal ends the loop. Cleanup and the summary follow on both
 * the normal and the failed path, so a scene that throws still leaves a report.
 */
#include "program/SampleRun.h"

#include <chrono>
#include <exception>
#include <filesystem>
#include <memory>

#include "app/ui/UIForms.h"
#include "authoring/SampleScenes.h"
#include "common/random/RandomUtil.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/backend/sdl/SdlCanvasRenderer.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/resources/Resources.h"
#include "platform/engine/runtime/Runtime.h"
#include "platform/engine/scene/World.h"
#include "platform/engine/tween/Tweens.h"
#include "program/RunBackend.h"
#include "program/RunSummary.h"

namespace Program {

int RunSample(const Options& options, const char* executablePath) {
    const auto wallStart = std::chrono::steady_clock::now();
    const Kestrune::SampleSceneInfo* info = Kestrune::FindSampleScene(options.sample);
    if (!info) {
        Engine::Log::Error("No sample scene '" + options.sample + "'; the samples are " + Kestrune::SampleSceneNames());
        // An unknown name ends the run before anything is set up, and no summary is written.
        return 2;
    }
    // Art and fonts come from the resource root when there is one; placeholders stand in otherwise.
    const std::filesystem::path root =
        options.resources.empty() ? Engine::Resources::FindDefaultRoot(executablePath) : std::filesystem::path(options.resources);
    if (!root.empty()) Engine::Resources::SetRoot(root);
    // Both generators are seeded before the scene is built, so its construction already draws from
    // the chosen seed. The second one takes only the low 32 bits.
    Engine::Random::Shared().InitState(options.seed);
    Kestrune::RandomUtil::SetSeed(static_cast<int32_t>(options.seed));
    Engine::Input::Reset();

    std::unique_ptr<Engine::Backend> backend = OpenBackend(options);
    Engine::Screen::SetSize(backend->screenWidth(), backend->screenHeight());
    std::shared_ptr<Backend::SdlCanvasRenderer> canvas;
    if (auto* window = dynamic_cast<Backend::SdlBackend*>(backend.get())) canvas = Backend::SdlCanvasRenderer::Install(*window);

    Engine::Runtime runtime(*backend, RunOptionsFor(options, *backend));
    Kestrune::RegisterUIForms();

    RunSummary summary;
    int exitCode = 0;
    try {
        std::unique_ptr<Kestrune::SampleScene> scene = info->build(backend->headless());
        // The hook refers to the local `scene`, which dies with the try block, so the runtime must
        // not be stepped after it.
        runtime.AddFrameHook([&scene](float, float) { scene->Drive(Engine::Time::frameCount()); });
        InstallStopSignals();
        // The flag is checked before each step, so a signal lets the running frame finish. Step
        // does all the work, hence the empty body.
        while (!StopRequested() && runtime.Step()) {
        }
        nlohmann::ordered_json figures = {{"name", info->name}};
        figures.update(scene->Summary());
        summary.extra["sample"] = std::move(figures);
    } catch (const std::exception& error) {
        Engine::Log::Error(std::string("The sample scene failed: ") + error.what());
        summary.extra["error"] = error.what();
        exitCode = 1;
    }
    // Tweens are stopped before the world is reset, and the canvas is released while the backend
    // still exists.
    Engine::Tweening::TweenManager::KillAll();
    Engine::World::Reset();
    canvas.reset();

    summary.frames = runtime.framesRun();
    summary.simSeconds = runtime.simulatedSeconds();
    summary.seed = options.seed;
    summary.backend = backend->name();
    summary.wallMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - wallStart).count();
    // A summary that cannot be written turns success into 1, but does not replace the code of an
    // earlier failure.
    if (!options.summary.empty() && !summary.WriteTo(options.summary) && exitCode == 0) exitCode = 1;
    return exitCode;
}

} // namespace Program
