/*
 * Maps integer clip and voice ids onto SDL_mixer chunks and channels. A clip id leads to one
 * decoded chunk; Play starts it on a free channel and records the voice both in the voice map and
 * in the per-channel owner table. Those two must agree, so Stop, Update and channel reuse all end
 * a voice through Forget, which clears both. Ids start at 1, leaving 0 to mean failure or no
 * voice.
 */
#include "platform/backend/sdl/SdlAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/resources/Resources.h"

namespace Backend {

namespace {

constexpr int kInitialChannels = 16;

// Out-of-range volumes are clamped before scaling to SDL_mixer's 0 to 128, so 0.5 becomes 64 and
// 1.7 becomes 128.
int MixerVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

} // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(std::string* error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        if (error) *error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice());
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&device->frequency_, &format, &channels);
    // The device may open with another format than requested, so the frame size comes from the
    // queried one: 16-bit stereo gives 16 / 8 * 2 = 4 bytes. The minimum of 1 covers a query that
    // yields nothing.
    device->frameBytes_ = std::max(1, static_cast<int>(SDL_AUDIO_BITSIZE(format)) / 8 * channels);
    device->channelOwner_.assign(static_cast<size_t>(Mix_AllocateChannels(kInitialChannels)), 0);
    return device;
}

SdlAudioDevice::~SdlAudioDevice() {
    // Playback stops first, because channels read straight from the chunks freed next. Offset
    // chunks go before the clips whose samples they point into.
    Mix_HaltChannel(-1);
    for (auto& [id, voice] : voices_)
        if (voice.offsetChunk) Mix_FreeChunk(voice.offsetChunk);
    for (auto& [id, chunk] : clips_) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int SdlAudioDevice::LoadClip(const std::string& assetName, std::string& error) {
    Engine::LoadResult file = Engine::Resources::LoadNow(assetName);
    if (!file.ok()) {
        error = file.message;
        return 0;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(file.bytes.data(), static_cast<int>(file.bytes.size()));
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk) {
        error = "Can not decode sound asset '" + assetName + "': " + Mix_GetError();
        return 0;
    }
    int id = nextClip_++;
    clips_[id] = chunk;
    return id;
}

void SdlAudioDevice::UnloadClip(int clip) {
    auto it = clips_.find(clip);
    if (it == clips_.end()) return;
    std::vector<int> using_;
    // Ids are collected first, since Stop erases from voices_ and would invalidate the iterator of
    // this loop.
    for (const auto& [id, voice] : voices_)
        if (voice.clip == clip) using_.push_back(id);
    for (int id : using_) Stop(id);
    Mix_FreeChunk(it->second);
    clips_.erase(it);
}

int SdlAudioDevice::Play(int clip, float volume, bool loop, float startTime) {
    auto it = clips_.find(clip);
    if (it == clips_.end()) return 0;
    Mix_Chunk* chunk = it->second;
    Mix_Chunk* offsetChunk = nullptr;
    if (startTime > 0.0f) {
        // Truncating to whole sample frames keeps the offset aligned to a frame boundary: 0.5 s at
        // 44100 Hz is 22050 frames, or 88200 bytes with 4-byte frames. A start at or past the end
        // of the clip plays nothing and returns 0.
        auto frames = static_cast<Uint32>(startTime * static_cast<float>(frequency_));
        Uint32 offset = frames * static_cast<Uint32>(frameBytes_);
        if (offset >= chunk->alen) return 0;
        // The raw chunk borrows the clip's buffer without copying it, so the clip must outlive it;
        // freeing it releases only the small header.
        offsetChunk = Mix_QuickLoad_RAW(chunk->abuf + offset, chunk->alen - offset);
        if (!offsetChunk) return 0;
    }
    Mix_Chunk* source = offsetChunk ? offsetChunk : chunk;
    int channel = Mix_PlayChannel(-1, source, loop ? -1 : 0);
    if (channel < 0) {
        // Every channel busy: add more and try once again.
        channelOwner_.resize(static_cast<size_t>(Mix_AllocateChannels(static_cast<int>(channelOwner_.size()) * 2)), 0);
        channel = Mix_PlayChannel(-1, source, loop ? -1 : 0);
    }
    if (channel < 0) {
        if (offsetChunk) Mix_FreeChunk(offsetChunk);
        return 0;
    }
    Mix_Volume(channel, MixerVolume(volume));
    int& owner = channelOwner_[static_cast<size_t>(channel)];
    // Forget zeroes this owner slot, so it has to run before the new id is written there.
    if (owner != 0) Forget(owner); // the channel's previous voice had ended
    int id = nextVoice_++;
    owner = id;
    voices_[id] = {channel, clip, offsetChunk};
    return id;
}

// Unknown or finished voices give -1, which turns the volume, pause, resume and stop calls into
// no-ops for stale ids.
int SdlAudioDevice::Channel(int voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? -1 : it->second.channel;
}

void SdlAudioDevice::SetVolume(int voice, float volume) {
    if (int channel = Channel(voice); channel >= 0) Mix_Volume(channel, MixerVolume(volume));
}

void SdlAudioDevice::Pause(int voice) {
    if (int channel = Channel(voice); channel >= 0) Mix_Pause(channel);
}

void SdlAudioDevice::Resume(int voice) {
    if (int channel = Channel(voice); channel >= 0) Mix_Resume(channel);
}

void SdlAudioDevice::Stop(int voice) {
    int channel = Channel(voice);
    if (channel < 0) return;
    Mix_HaltChannel(channel);
    Forget(voice);
}

bool SdlAudioDevice::IsPlaying(int voice) const {
    int channel = Channel(voice);
    // SDL_mixer also reports a paused channel as playing, so a paused voice still counts here and
    // survives Update.
    return channel >= 0 && Mix_Playing(channel) != 0;
}

void SdlAudioDevice::Update(float) {
    std::vector<int> ended;
    for (const auto& [id, voice] : voices_)
        if (Mix_Playing(voice.channel) == 0) ended.push_back(id);
    for (int id : ended) Forget(id);
}

void SdlAudioDevice::Forget(int voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    if (it->second.offsetChunk) Mix_FreeChunk(it->second.offsetChunk);
    channelOwner_[static_cast<size_t>(it->second.channel)] = 0;
    voices_.erase(it);
}

} // namespace Backend
