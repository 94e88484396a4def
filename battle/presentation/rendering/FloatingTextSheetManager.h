#pragma once

#include <array>
#include <cstdint>

#include "platform/engine/Random.h"
#include "platform/engine/jobs/JobHandle.h"
#include "platform/engine/math/Vector3.h"

namespace Kestrune {

enum class FloatingTextType { Shield = 0, Healing, DamageNormal, DamageCrit, DamageSuperCrit, DamageSecKill };

// A self-contained instanced number renderer that fills the screen with random numbers. Each frame's
// advance, expiry and spawn run as one job that overlaps the main thread; Draw() completes it.
class FloatingTextSheetManager {
public:
    static constexpr int MAX = 1000;
    static constexpr int MAX_SPAWN_PER_FRAME = 128;
    static constexpr int NumDigit = 4;
    static constexpr int MaxNumber = 999999;
    static constexpr float NUMBER_CHAR_SIZE_INV = 1.0f / 12.0f;
    static constexpr int ThousandsGlyph = 10;

    struct Settings {
        float animationDuration = 0.63f;
        float zAxisValue = 0.8f;
        float startScaleSize = 0.75f;
        float maxScaleSize = 1.0f;
        float textPadding = 0.81f;
        bool randomFill = true; // off: only queued numbers are shown
    };

    // Columns: 0 = (x, y, z, last glyph cell or -1), 1 = (scale xyz, normalised age), 2 = glyph sheet
    // offsets, 3 = colour.
    struct Record {
        float c[4][4] = {};
    };

    struct ToBeAdded {
        Engine::Vector3 position;
        int damage = 0;
        FloatingTextType type = FloatingTextType::Shield;
    };

    // The instanced draw of the live range.
    struct DrawCall {
        int subMesh = 0;
        int first = 0;
        int count = 0;
    };

    // `seed` seeds the xorshift state, `randomSeed` the uniform generator.
    explicit FloatingTextSheetManager(uint32_t seed, uint64_t randomSeed = 1);
    FloatingTextSheetManager(uint32_t seed, uint64_t randomSeed, Settings settings);
    ~FloatingTextSheetManager();
    FloatingTextSheetManager(const FloatingTextSheetManager&) = delete;
    FloatingTextSheetManager& operator=(const FloatingTextSheetManager&) = delete;

    void InitWithPreloadData(Engine::Vector3 defaultFontSize);
    void CreateFloatingText(Engine::Vector3 position, int value, FloatingTextType textType);

    // Starts the frame's job, then queues the random fill for the next frame.
    void Update(float deltaTime);
    // Waits for the job and issues the one instanced draw.
    void Draw();
    // Queues a random count of random numbers.
    void RandomText();

    static void UpdateNumber(Record& record, int value);
    // Ages a record by `deltaTime`: grows and rises over the first half, shrinks over the second, fades late.
    static void Advance(Record& r, float deltaTime, const Settings& settings, Engine::Vector3 fontSize);

    int liveCount() const { return end_; }
    int pendingCount() const { return cacheSize_; }
    const Record& record(int i) const { return records_[static_cast<size_t>(i)]; }
    const DrawCall& lastDraw() const { return lastDraw_; }
    float padding() const { return settings_.textPadding; }

private:
    struct Job {
        FloatingTextSheetManager* owner = nullptr;
        const ToBeAdded* requests = nullptr;
        int requestCount = 0;
        float deltaTime = 0.0f;
        uint32_t state = 1;
        void Execute();
    };
    void Spawn(const ToBeAdded& request, Record& out, uint32_t& state) const;
    void Remove(int index);

    Settings settings_;
    Engine::Vector3 defaultFontSize_{1, 1, 1};
    std::array<Record, MAX> records_{};
    int first_ = 0;
    int end_ = 0;
    std::array<ToBeAdded, MAX_SPAWN_PER_FRAME> cache_{};
    std::array<ToBeAdded, MAX_SPAWN_PER_FRAME> jobBuffer_{};
    int cacheSize_ = 0;
    uint32_t state_;
    Engine::Random random_;
    Job job_;
    Engine::JobHandle handle_;
    bool scheduled_ = false;
    DrawCall lastDraw_;
};

} // namespace Kestrune
