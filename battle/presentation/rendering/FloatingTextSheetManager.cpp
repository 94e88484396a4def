/*
 * Animates floating numbers in a packed array of records, with one background job per update.
 * CreateFloatingText queues requests in cache_; Update waits for the previous job, swaps the queue
 * with the job's buffer and schedules a job that ages the records, reuses or removes finished ones
 * and appends new ones. Draw waits for that job and publishes the live range. Between scheduling
 * and completion the records and end_ belong to the job, so other code must complete the handle
 * before touching them.
 */
#include "battle/presentation/rendering/FloatingTextSheetManager.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/jobs/JobSystem.h"

namespace Kestrune {

namespace {

// A xorshift step maps zero to zero, which is why the constructor replaces a seed of 0 with 1.
uint32_t Step(uint32_t& state) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}

float Unit(uint32_t state) { return static_cast<float>(state) / 4294967296.0f; }

bool Placeable(FloatingTextType type) {
    const int t = static_cast<int>(type);
    return t >= 1 && t <= 4;
}

} // namespace

FloatingTextSheetManager::FloatingTextSheetManager(uint32_t seed, uint64_t randomSeed)
    : FloatingTextSheetManager(seed, randomSeed, Settings{}) {}

FloatingTextSheetManager::FloatingTextSheetManager(uint32_t seed, uint64_t randomSeed, Settings settings)
    : settings_(settings), state_(seed == 0 ? 1u : seed), random_(randomSeed) {
    Step(state_);
    RandomText();
}

// The job holds raw pointers to this object and its buffer, so it has to finish before they are
// destroyed.
FloatingTextSheetManager::~FloatingTextSheetManager() {
    if (scheduled_) handle_.Complete();
}

void FloatingTextSheetManager::InitWithPreloadData(Engine::Vector3 defaultFontSize) { defaultFontSize_ = defaultFontSize; }

void FloatingTextSheetManager::CreateFloatingText(Engine::Vector3 position, int value, FloatingTextType textType) {
    // Requests beyond the frame's limit are dropped, not deferred.
    if (textType == FloatingTextType::Shield || cacheSize_ >= MAX_SPAWN_PER_FRAME) return;
    cache_[static_cast<size_t>(cacheSize_++)] = {position, value, textType};
}

void FloatingTextSheetManager::RandomText() {
    if (!settings_.randomFill) return;
    // The top nine bits give a count from 0 to 511.
    const int count = static_cast<int>(state_ >> 23);
    Step(state_);
    for (int i = 0; i < count; ++i) {
        const Engine::Vector3 at{(random_.Value() - 0.5f) * 10.0f, (random_.Value() - 0.5f) * 10.0f,
                                 (random_.Value() - 0.5f) * 10.0f};
        const int value = random_.Range(1, MaxNumber);
        // Multiplying by 5 and keeping the high 32 bits scales the state to 0 through 4:
        // 2147483648 gives 2.
        const auto type = static_cast<FloatingTextType>((static_cast<uint64_t>(state_) * 5u) >> 32);
        Step(state_);
        CreateFloatingText(at, value, type);
    }
}

void FloatingTextSheetManager::Update(float deltaTime) {
    // The previous job may still be reading jobBuffer_, so this wait must come before the swap.
    if (scheduled_) handle_.Complete();
    std::swap(cache_, jobBuffer_);
    const int count = cacheSize_;
    cacheSize_ = 0;
    // Live records need a job to age them even when nothing was requested.
    if (count > 0 || end_ > 0) {
        // The job owns its own xorshift stream so the main thread's random fill never races it.
        job_ = {this, jobBuffer_.data(), count, deltaTime, Step(state_)};
        Job* job = &job_;
        handle_ = Engine::JobSystem::Current().ParallelFor(1, 1, [job](int, int) { job->Execute(); });
        scheduled_ = true;
    }
    // Runs after the swap and the reset, so these requests wait for the next update.
    RandomText();
}

void FloatingTextSheetManager::Draw() {
    if (scheduled_) handle_.Complete();
    scheduled_ = false;
    lastDraw_ = {0, first_, end_ - first_};
}

void FloatingTextSheetManager::Job::Execute() {
    FloatingTextSheetManager& m = *owner;
    for (int i = 0; i < m.end_; ++i) Advance(m.records_[static_cast<size_t>(i)], deltaTime, m.settings_, m.defaultFontSize_);
    int next = 0;
    for (int i = 0; i < m.end_;) {
        Record& r = m.records_[static_cast<size_t>(i)];
        // c[1][3] is the age as a fraction of the animation, and 1 or more means finished. A
        // placeable request overwrites such a record directly, which saves moving another one.
        if (r.c[1][3] < 1.0f) {
            ++i;
            continue;
        }
        if (next < requestCount && Placeable(requests[next].type)) {
            m.Spawn(requests[next++], r, state);
            ++i;
            continue;
        }
        if (next < requestCount) ++next;
        // The index stays put, because the record moved into this slot has yet to be checked.
        m.Remove(i);
    }
    // Requests left once the array holds MAX records are discarded.
    for (; next < requestCount && m.end_ < MAX; ++next) {
        if (!Placeable(requests[next].type)) continue;
        m.Spawn(requests[next], m.records_[static_cast<size_t>(m.end_++)], state);
    }
}

// Drops finished records from the tail, then fills the gap with the last one, so order is not
// kept. With five records, index 1 removed and record 4 past its end, record 3 moves to 1 and
// three remain.
void FloatingTextSheetManager::Remove(int index) {
    while (end_ > 0 && records_[static_cast<size_t>(end_ - 1)].c[1][3] > 1.0f) --end_;
    if (index >= end_) return;
    records_[static_cast<size_t>(index)] = records_[static_cast<size_t>(end_ - 1)];
    --end_;
}

// The size rises until age 0.5 and falls back by age 1. With a start of 1 and a maximum of 3, ages
// 0.25 and 0.75 both give a factor of 2.
void FloatingTextSheetManager::Advance(Record& r, float deltaTime, const Settings& settings,
                                       Engine::Vector3 fontSize) {
    float& age = r.c[1][3];
    age += deltaTime / settings.animationDuration;
    const float delta = settings.maxScaleSize - settings.startScaleSize;
    float factor;
    if (age <= 0.5f) {
        const float s = std::clamp(2.0f * age, 0.0f, 1.0f);
        r.c[0][2] += s * settings.zAxisValue;
        factor = settings.startScaleSize + s * delta;
    } else {
        const float u = std::clamp((age - 0.5f) * 2.0f, 0.0f, 1.0f);
        factor = settings.startScaleSize + delta - u * delta;
    }
    r.c[1][0] = fontSize.x * factor;
    r.c[1][1] = fontSize.y * factor;
    r.c[1][2] = fontSize.z * factor;
    // Fades over the last 35 percent: age 0.825 gives 0.5.
    if (age > 0.65f) r.c[3][3] = std::clamp((1.0f - age) / 0.35f, 0.0f, 1.0f);
}

void FloatingTextSheetManager::Spawn(const ToBeAdded& request, Record& out, uint32_t& state) const {
    // Clearing the record also sets its age to 0, which brings a finished slot back to life.
    out = {};
    const float jx = (Unit(Step(state)) - 0.5f) * 2.0f;
    const float jz = (Unit(Step(state)) - 0.5f) * 2.0f;
    out.c[0][0] = request.position.x + jx;
    out.c[0][1] = 500.0f;
    out.c[0][2] = request.position.z + jz;
    out.c[1][0] = defaultFontSize_.x;
    out.c[1][1] = defaultFontSize_.y;
    out.c[1][2] = defaultFontSize_.z;
    const bool healing = request.type == FloatingTextType::Healing;
    out.c[3][0] = healing ? 0.0f : 1.0f;
    out.c[3][1] = healing ? 1.0f : 0.0f;
    out.c[3][3] = 1.0f;
    UpdateNumber(out, request.damage);
}

// Stores digits as glyph offsets, most significant first, and the index of the last used cell in
// c[0][3], or -1 for nothing to show. If the cap allows it, 12345 becomes 12 plus the thousands
// glyph, three cells, so the index is 2.
void FloatingTextSheetManager::UpdateNumber(Record& record, int value) {
    value = std::min(value, MaxNumber);
    if (value <= 0) {
        record.c[0][3] = -1.0f;
        return;
    }
    const bool thousands = value > 9999;
    if (thousands) value /= 1000;
    int digits[NumDigit];
    int n = 0;
    for (int v = value; v > 0 && n < NumDigit; v /= 10) digits[n++] = v % 10;
    int cell = 0;
    for (int k = n - 1; k >= 0; --k) record.c[2][cell++] = static_cast<float>(digits[k]) * NUMBER_CHAR_SIZE_INV;
    if (thousands) record.c[2][cell++] = ThousandsGlyph * NUMBER_CHAR_SIZE_INV;
    record.c[0][3] = static_cast<float>(cell - 1);
}

} // namespace Kestrune
