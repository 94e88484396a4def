#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/engine/math/Color.h"
#include "platform/engine/math/Vector3.h"
#include "platform/engine/render/RenderQueue.h"
#include "platform/engine/scene/Component.h"

namespace Kestrune {

enum class MeshTextType { default1 = 0, default2, default3, default4, Boss1, Boss2, Boss3, Boss4 };

// The battle's damage numbers: a dense array of at most 1000 live records, each drawn as up to four glyph
// cells (digits and a thousands or millions suffix) of one instanced batch per glyph texture. Requests are
// gathered during the frame (at most 128) and placed by the next Update. The battle's renderer is the component
// of its loaded template.
class MeshTextManager : public Engine::Component {
public:
    static constexpr int MaxArraySize = 1000;
    static constexpr int MaxSpawnPerFrame = 128;
    static constexpr int MaxTextNum = 999999999;
    static constexpr int FramesPerAnimation = 30;
    static constexpr int BlankCell = 15, ThousandsCell = 13, MillionsCell = 14;

    // One live number: position (y rises with the animation), scale, age in seconds, type, colour.
    struct Record {
        Engine::Vector3 position;
        float baseY = 0.0f;
        float glyphs = 0.0f; // four packed 4-bit cell codes
        float widthScale = 0.0f;
        float heightScale = 0.0f;
        float age = 0.0f;
        int type = 0;
        Engine::Color color;
    };

    // One frame of a number animation.
    struct Frame {
        float xScale, yScale, rise, alpha;
    };

    MeshTextManager();
    // The loaded template's renderer, none before it has arrived.
    static MeshTextManager* Instance() { return current_; }

    // Replaces the animation frame table (30 frames per type, in type order); a table too short for every
    // type is refused.
    bool SetAnimFrames(std::vector<Frame> frames);
    const std::vector<Frame>& animFrames() const { return animFrames_; }
    const std::vector<Engine::Color>& textColors() const { return textColors_; }

    // Queues one number; an unknown type name queues nothing and returns false. "", "default" and "default1"
    // are the first type.
    bool Add(int text, Engine::Vector3 position, std::string_view textType);
    // Expires old numbers, places this frame's requests and advances every live one by `deltaTime`.
    void Update(float deltaTime);
    // The glyph quads of the live numbers, one batch per glyph texture (batches are reused between calls).
    const std::vector<Engine::Render::InstancedBatch>& BuildBatches();
    void Clear();

    int liveCount() const { return end_; }
    int pendingCount() const { return spawnSize_; }
    const Record& record(int i) const { return records_[static_cast<size_t>(i)]; }

    // The four cell codes of a value (left first) and their packed float.
    static std::array<int, 4> Cells(int value);
    static float GetNumInt(int value);
    // The frame of an animation at an age, kept inside its 30 frames.
    static int FrameIndex(float age);
    static int TypeOf(std::string_view textType);

protected:
    using Engine::Component::Update;
    void Awake() override { current_ = this; }
    void OnDestroy() override;

private:
    inline static MeshTextManager* current_ = nullptr;

    struct Request {
        Engine::Vector3 position;
        int content = 0;
        int type = 0;
    };
    void Spawn(const Request& r, Record& out) const;
    void Advance(Record& r, float deltaTime) const;

    std::vector<Record> records_;
    int end_ = 0;
    std::array<Request, MaxSpawnPerFrame> cache_{};
    std::array<Request, MaxSpawnPerFrame> job_{};
    int spawnSize_ = 0;
    std::vector<Frame> animFrames_;
    std::vector<int> animLens_;
    std::vector<Engine::Color> textColors_;
    float fontSize_ = 0.4f;
    float xExtraScale_ = 1.3f;
    std::vector<Engine::Render::InstancedBatch> batches_;
};

} // namespace Kestrune
