/*
 * Shows numbers that pop, rise and fade, drawn as one textured quad per character. Add queues
 * requests; Update takes the queue, reuses or removes expired records, appends what is left and
 * ages the live ones; BuildBatches then turns them into instanced quads grouped by glyph texture.
 * Live records fill the front of records_, up to end_. A type number selects both a colour and a
 * block of FramesPerAnimation entries in animFrames_.
 */
#include "battle/presentation/rendering/MeshTextManager.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/engine/Log.h"
#include "platform/engine/ui/Font.h"

namespace Kestrune {

namespace {

// The position in this list is the type number, so the order must match the colours and the
// animation blocks; from 4 on the larger pop applies.
constexpr std::array<std::string_view, 8> kTypeNames{"default1", "default2", "default3", "default4",
                                                     "Boss1",    "Boss2",    "Boss3",    "Boss4"};
constexpr const char* kFont = "DejaVuSans SDF";
constexpr int kGlyphPixels = 48;
// Cell width in units of the number's width scale.
constexpr float kCellAdvance = 0.55f;

} // namespace

MeshTextManager::MeshTextManager() : records_(MaxArraySize) {
    // Each animation pops in larger, settles, rises and fades over its last third.
    for (size_t type = 0; type < kTypeNames.size(); ++type) {
        const float pop = type >= 4 ? 1.8f : 1.4f;
        for (int f = 0; f < FramesPerAnimation; ++f) {
            const float t = static_cast<float>(f) / (FramesPerAnimation - 1);
            // Over frames 0 to 5 the scale falls linearly to 1: a pop of 1.8 gives 1.8, 1.64, 1.48
            // and so on.
            const float scale = f < 5 ? pop - (pop - 1.0f) * (static_cast<float>(f) / 5.0f) : 1.0f;
            const float alpha = t < 0.66f ? 1.0f : std::max(0.0f, 1.0f - (t - 0.66f) / 0.34f);
            animFrames_.push_back({scale, scale, 80.0f * t, alpha});
        }
        animLens_.push_back(FramesPerAnimation);
    }
    textColors_ = {{1, 1, 1, 1},       {1, 0.9f, 0.3f, 1},  {1, 0.55f, 0.15f, 1}, {1, 0.25f, 0.2f, 1},
                   {0.8f, 0.6f, 1, 1}, {0.7f, 0.4f, 1, 1},  {0.9f, 0.3f, 0.9f, 1}, {1, 0.2f, 0.6f, 1}};
}

// Rejects a table too short for Advance, which indexes it by type and frame; the old table then
// stays. Frames are laid out type after type.
bool MeshTextManager::SetAnimFrames(std::vector<Frame> frames) {
    if (frames.size() < kTypeNames.size() * FramesPerAnimation) return false;
    animFrames_ = std::move(frames);
    return true;
}

void MeshTextManager::OnDestroy() {
    if (current_ == this) current_ = nullptr;
}

int MeshTextManager::TypeOf(std::string_view textType) {
    if (textType.empty() || textType == "default") return 0;
    for (size_t i = 0; i < kTypeNames.size(); ++i)
        if (kTypeNames[i] == textType) return static_cast<int>(i);
    return -1;
}

// True only means queued: Update drops the requests for which no record is free.
bool MeshTextManager::Add(int text, Engine::Vector3 position, std::string_view textType) {
    const int type = TypeOf(textType);
    if (type < 0) {
        Engine::Log::WarningF("No damage number type '{}'", textType);
        return false;
    }
    if (spawnSize_ >= MaxSpawnPerFrame) return false;
    cache_[static_cast<size_t>(spawnSize_++)] = {position, text, type};
    return true;
}

// Returns character codes from left to right, blanks last: 1234 gives 1, 2, 3, 4, and 12345 gives
// 1, 2, the thousands suffix and a blank. Lower digits are cut, not rounded. Zero and negative
// values give blanks only, so nothing is drawn for them.
std::array<int, 4> MeshTextManager::Cells(int value) {
    std::array<int, 4> cells{BlankCell, BlankCell, BlankCell, BlankCell};
    value = std::min(value, MaxTextNum);
    if (value <= 0) return cells;
    // At most three digits before a suffix, so that the suffix always fits.
    int shown = value, suffix = BlankCell;
    if (value >= 1000000) {
        shown = value / 1000000;
        suffix = MillionsCell;
    } else if (value >= 10000) {
        shown = value / 1000;
        suffix = ThousandsCell;
    }
    std::array<int, 4> digits{};
    int count = 0;
    for (int v = shown; v > 0; v /= 10) digits[static_cast<size_t>(count++)] = v % 10;
    for (int i = 0; i < count; ++i) cells[static_cast<size_t>(i)] = digits[static_cast<size_t>(count - 1 - i)];
    if (count < 4) cells[static_cast<size_t>(count)] = suffix;
    return cells;
}

// Packs the codes as base-16 digits, so each must be below 16: 1, 2, 3, 4 gives 4096 + 512 + 48 +
// 4 = 4660. The result is at most 65535, which a float holds exactly.
float MeshTextManager::GetNumInt(int value) {
    const std::array<int, 4> c = Cells(value);
    return static_cast<float>(c[0] * 4096 + c[1] * 256 + c[2] * 16 + c[3]);
}

// Age 1 would give FramesPerAnimation, one past the type's block, hence the cap. NaN counts as age
// 1 and shows the last frame.
int MeshTextManager::FrameIndex(float age) {
    const float t = std::isnan(age) ? 1.0f : std::clamp(age, 0.0f, 1.0f);
    return std::min(static_cast<int>(std::nearbyint(t * FramesPerAnimation)), FramesPerAnimation - 1);
}

void MeshTextManager::Spawn(const Request& r, Record& out) const {
    const float fontWidth = xExtraScale_ * fontSize_;
    out = {r.position, r.position.y, GetNumInt(r.content), fontWidth, fontSize_, 0.0f, r.type,
           textColors_[static_cast<size_t>(r.type)]};
}

// Height is computed from baseY every time, so the rise does not add up over frames; a rise of 80
// lifts the number by 0.8.
void MeshTextManager::Advance(Record& r, float deltaTime) const {
    r.age += deltaTime;
    const Frame& f = animFrames_[static_cast<size_t>(r.type * FramesPerAnimation + FrameIndex(r.age))];
    r.position.y = r.baseY + f.rise / 100.0f;
    r.widthScale = f.xScale * xExtraScale_ * fontSize_;
    r.heightScale = f.yScale * fontSize_;
    r.color.a = f.alpha;
}

void MeshTextManager::Update(float deltaTime) {
    std::swap(cache_, job_);
    const int n = spawnSize_;
    spawnSize_ = 0;
    if (n == 0 && end_ == 0) return;
    int next = 0;
    auto expired = [this](const Record& r) {
        return r.age >= static_cast<float>(animLens_[static_cast<size_t>(r.type)]) / FramesPerAnimation;
    };
    for (int i = 0; i < end_; ++i) {
        Record& slot = records_[static_cast<size_t>(i)];
        if (!expired(slot)) continue;
        // An expired slot takes a waiting request first, which avoids a move and an append.
        if (next < n) {
            Spawn(job_[static_cast<size_t>(next++)], slot);
            continue;
        }
        while (i < end_ - 1 && records_[static_cast<size_t>(end_ - 1)].age > 1.0f) --end_;
        // The last record fills the gap, so the order of the records is not kept.
        if (i < end_ - 1) slot = records_[static_cast<size_t>(end_ - 1)];
        --end_;
    }
    while (next < n && end_ < MaxArraySize) Spawn(job_[static_cast<size_t>(next++)], records_[static_cast<size_t>(end_++)]);
    // Records spawned just now are aged too, so they get their first animated scale and height
    // before they are drawn.
    for (int i = 0; i < end_; ++i) Advance(records_[static_cast<size_t>(i)], deltaTime);
}

// The returned list is rewritten by the next call and emptied by Clear, so it must not be kept
// across either.
const std::vector<Engine::Render::InstancedBatch>& MeshTextManager::BuildBatches() {
    for (auto& b : batches_) b.instances.clear();
    if (end_ == 0) {
        batches_.clear();
        return batches_;
    }
    // Glyphs of the digits and the two suffixes; a cell code indexes this table.
    std::array<Engine::UI::GlyphMetrics, 16> glyphs{};
    Engine::UI::FontProvider& font = Engine::UI::FontProvider::Current();
    for (int d = 0; d < 10; ++d) glyphs[static_cast<size_t>(d)] = font.Glyph(kFont, kGlyphPixels, U'0' + static_cast<char32_t>(d));
    glyphs[ThousandsCell] = font.Glyph(kFont, kGlyphPixels, U'K');
    glyphs[MillionsCell] = font.Glyph(kFont, kGlyphPixels, U'M');
    auto batchOf = [this](int texture) -> Engine::Render::InstancedBatch& {
        for (auto& b : batches_)
            if (b.texture == texture) return b;
        Engine::Render::InstancedBatch& b = batches_.emplace_back();
        b.texture = texture;
        b.billboard = true;
        b.key.queue = 3100; // over the world's transparent items
        return b;
    };
    for (int i = 0; i < end_; ++i) {
        const Record& r = records_[static_cast<size_t>(i)];
        const int packed = static_cast<int>(r.glyphs);
        int used = 0;
        for (int c = 0; c < 4; ++c)
            if (((packed >> (12 - 4 * c)) & 15) != BlankCell) ++used;
        const float cell = r.widthScale * kCellAdvance;
        // Centres the row on the record: three cells 0.55 wide sit at -0.55, 0 and 0.55.
        float x = -0.5f * cell * static_cast<float>(used - 1);
        for (int c = 0; c < 4; ++c) {
            const int code = (packed >> (12 - 4 * c)) & 15;
            if (code == BlankCell) continue;
            const Engine::UI::GlyphMetrics& g = glyphs[static_cast<size_t>(code)];
            Engine::Render::InstanceData d;
            d.position = {r.position.x + x, r.position.y, r.position.z};
            d.size = {cell, r.heightScale};
            // Half extents first, then the centre, with v flipped: a rectangle at (0.25, 0.5)
            // sized 0.1 by 0.2 gives (0.05, 0.1, 0.3, 0.4).
            d.uvOffset = {g.uv.width * 0.5f, g.uv.height * 0.5f, g.uv.x + g.uv.width * 0.5f,
                          1.0f - (g.uv.y + g.uv.height * 0.5f)};
            d.color = r.color;
            batchOf(g.texture).instances.push_back(d);
            x += cell;
        }
    }
    std::erase_if(batches_, [](const Engine::Render::InstancedBatch& b) { return b.instances.empty(); });
    return batches_;
}

void MeshTextManager::Clear() {
    end_ = 0;
    spawnSize_ = 0;
    batches_.clear();
}

} // namespace Kestrune
