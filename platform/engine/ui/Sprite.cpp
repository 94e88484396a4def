/*
 * Hands out numeric texture ids and loads sprites, whole or cut into frames, through caches keyed
 * by path. Load reads the PNG header for the size, falls back to a placeholder, and applies
 * optional settings from a JSON file beside the image. LoadSheet starts from the sprite Load
 * returns and copies it for each frame, so the frames share one texture id. Clearing the sprite
 * caches leaves the texture table alone, so ids stay valid for the whole run.
 */
#include "platform/engine/ui/Sprite.h"

#include <map>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/Log.h"
#include "platform/engine/resources/Resources.h"

namespace Engine::UI {

namespace {

struct TextureTable {
    // Slot 0 holds an empty entry, so real ids start at 1 and an id of 0 describes as a default
    // TextureInfo.
    std::vector<TextureInfo> infos{TextureInfo{}};
    std::map<std::pair<int, std::string>, int, std::less<>> byName;
};

TextureTable& Table() {
    static TextureTable t;
    return t;
}

int Intern(TextureKind kind, std::string_view name) {
    TextureTable& t = Table();
    // The kind is part of the key, so an image and a placeholder with the same name get different
    // ids.
    auto key = std::make_pair(static_cast<int>(kind), std::string(name));
    if (auto it = t.byName.find(key); it != t.byName.end()) return it->second;
    // The id is the index the new entry is about to take, so it must be read before push_back.
    // Entries are not removed, which keeps older ids correct.
    int id = static_cast<int>(t.infos.size());
    t.infos.push_back({kind, std::string(name)});
    t.byName.emplace(std::move(key), id);
    return id;
}

// Each byte passes through uint8_t first, since a signed char of 0x80 or more would otherwise
// extend its sign into the higher bits. Bytes 00 00 01 00 give 256. The caller makes sure that
// four bytes exist at the position.
uint32_t BigEndian32(const std::string& bytes, size_t at) {
    return (uint32_t(uint8_t(bytes[at])) << 24) | (uint32_t(uint8_t(bytes[at + 1])) << 16) |
           (uint32_t(uint8_t(bytes[at + 2])) << 8) | uint32_t(uint8_t(bytes[at + 3]));
}

// Width and height from a PNG's header chunk.
bool PngSize(const std::string& bytes, float& width, float& height) {
    static const char signature[] = "\x89PNG\r\n\x1a\n";
    // The 24 bytes cover the 8-byte signature, the 4-byte chunk length, the 4-byte chunk type at
    // 12, the width at 16 and the height at 20. The size test comes first, so the later reads stay
    // in bounds.
    if (bytes.size() < 24 || bytes.compare(0, 8, signature, 8) != 0 || bytes.compare(12, 4, "IHDR") != 0) return false;
    uint32_t w = BigEndian32(bytes, 16), h = BigEndian32(bytes, 20);
    if (w == 0 || h == 0 || w > 16384 || h > 16384) return false;
    width = static_cast<float>(w);
    height = static_cast<float>(h);
    return true;
}

std::map<std::string, std::shared_ptr<const Sprite>, std::less<>>& Cache() {
    static std::map<std::string, std::shared_ptr<const Sprite>, std::less<>> cache;
    return cache;
}

std::map<std::string, std::vector<std::shared_ptr<const Sprite>>, std::less<>>& SheetCache() {
    static std::map<std::string, std::vector<std::shared_ptr<const Sprite>>, std::less<>> cache;
    return cache;
}

// Ids start at 1 and are not reused, even after the caches are cleared.
int NextInstanceId() {
    static int next = 0;
    return ++next;
}

// On failure, elements before the bad one may already be written, so callers must discard out when
// this returns false.
bool Numbers(const nlohmann::json& node, size_t count, float* out) {
    if (!node.is_array() || node.size() != count) return false;
    for (size_t i = 0; i < count; ++i) {
        if (!node[i].is_number()) return false;
        out[i] = node[i].get<float>();
    }
    return true;
}

} // namespace

int Textures::ForImage(std::string_view path) { return Intern(TextureKind::ImageFile, path); }
int Textures::ForPlaceholder(std::string_view name) { return Intern(TextureKind::Placeholder, name); }
int Textures::ForRenderTarget(std::string_view name) { return Intern(TextureKind::RenderTarget, name); }

// Atlases have no name and skip byName, so each call creates a new id.
int Textures::NewGlyphAtlas() {
    TextureTable& t = Table();
    t.infos.push_back({TextureKind::GlyphAtlas, {}});
    return static_cast<int>(t.infos.size()) - 1;
}

// Returns a copy, because a reference into the vector could dangle once another texture is added.
// Unknown ids give a default entry.
TextureInfo Textures::Describe(int id) {
    const TextureTable& t = Table();
    if (id < 0 || id >= static_cast<int>(t.infos.size())) return {};
    return t.infos[static_cast<size_t>(id)];
}

std::shared_ptr<const Sprite> Sprites::Load(std::string_view path) {
    if (auto it = Cache().find(path); it != Cache().end()) return it->second;
    auto sprite = std::make_shared<Sprite>();
    sprite->path = std::string(path);
    sprite->instanceId = NextInstanceId();
    // Without a slash, find_last_of gives npos and adding 1 wraps to 0, which keeps the whole
    // path. The name ends at the first dot: "ui/star.big.png" becomes "star".
    std::string_view fileName = path.substr(path.find_last_of('/') + 1);
    sprite->name = std::string(fileName.substr(0, fileName.find('.')));
    LoadResult file = Resources::LoadNow(path);
    if (file.ok() && PngSize(file.bytes, sprite->width, sprite->height)) {
        sprite->texture = Textures::ForImage(path);
    } else {
        // Reached with a loaded file only when its header was rejected; a failed load gets the
        // placeholder without this warning.
        if (file.ok()) Log::WarningF("Sprite '{}' is not a readable PNG; a placeholder is shown.", path);
        sprite->texture = Textures::ForPlaceholder(path);
        sprite->width = sprite->height = 64.0f;
        sprite->placeholder = true;
    }
    sprite->rect = {0, 0, sprite->width, sprite->height};
    sprite->textureSize = {sprite->width, sprite->height};
    // The pivot is in pixels, here the centre: a 64 by 64 placeholder gets (32, 32).
    sprite->pivot = {sprite->width / 2, sprite->height / 2};
    std::string metaPath = std::string(path) + ".json";
    if (Resources::Exists(metaPath)) {
        // With exceptions turned off, broken JSON yields a discarded value. That is not an object,
        // so it ends in the warning below and the sprite keeps its default border.
        nlohmann::json meta = nlohmann::json::parse(Resources::LoadNow(metaPath).bytes, nullptr, false);
        auto border = meta.is_object() ? meta.find("border") : meta.end();
        if (meta.is_object() && border == meta.end() && meta.contains("sprites")) {
            // A sprite sheet: its frames come from LoadSheet.
        } else if (!meta.is_object() || border == meta.end() || !border->is_array() || border->size() != 4)
            Log::WarningF("Sprite settings '{}' need {{\"border\": [left, bottom, right, top]}}.", metaPath);
        else
            sprite->border = {(*border)[0].get<float>(), (*border)[1].get<float>(), (*border)[2].get<float>(),
                              (*border)[3].get<float>()};
    }
    // Placeholders are cached too, so a missing file is tried once and not looked for again until
    // ClearCache.
    Cache().emplace(std::string(path), sprite);
    return sprite;
}

const std::vector<std::shared_ptr<const Sprite>>& Sprites::LoadSheet(std::string_view path) {
    if (auto it = SheetCache().find(path); it != SheetCache().end()) return it->second;
    std::shared_ptr<const Sprite> whole = Load(path);
    std::vector<std::shared_ptr<const Sprite>> frames;
    std::string metaPath = std::string(path) + ".json";
    nlohmann::json meta = Resources::Exists(metaPath) ? nlohmann::json::parse(Resources::LoadNow(metaPath).bytes, nullptr, false)
                                                      : nlohmann::json();
    auto list = meta.is_object() ? meta.find("sprites") : meta.end();
    // An image without a frame list counts as a sheet with one frame, the whole sprite.
    if (list == meta.end() || !list->is_array()) {
        frames.push_back(whole);
    } else {
        float ppu = meta.value("pixelsPerUnit", 100.0f);
        for (const auto& entry : *list) {
            float rect[4], pivot[2] = {0.5f, 0.5f}, padding[4] = {0, 0, 0, 0};
            std::string name = entry.is_object() ? entry.value("name", "") : "";
            // The checks run left to right: an entry that is not an object has an empty name, so
            // its fields are not touched. Pivot and padding may be absent and keep their defaults,
            // but a malformed one drops the frame.
            if (name.empty() || !Numbers(entry.value("rect", nlohmann::json()), 4, rect) || rect[2] <= 0 || rect[3] <= 0 ||
                (entry.contains("pivot") && !Numbers(entry["pivot"], 2, pivot)) ||
                (entry.contains("padding") && !Numbers(entry["padding"], 4, padding))) {
                Log::WarningF("Sprite sheet '{}': a frame needs a name and a rect of 4 numbers with a size; skipped.", metaPath);
                continue;
            }
            // The copy carries over the path, texture, texture size and border. The instance id
            // must be replaced, or all frames would share one.
            auto frame = std::make_shared<Sprite>(*whole);
            frame->name = name;
            frame->instanceId = NextInstanceId();
            frame->rect = {rect[0], rect[1], rect[2], rect[3]};
            frame->width = rect[2];
            frame->height = rect[3];
            // The sheet gives the pivot as a fraction of the frame, while the sprite stores
            // pixels: (0.5, 0) in a 32 by 48 frame becomes (16, 0).
            frame->pivot = {pivot[0] * rect[2], pivot[1] * rect[3]};
            frame->padding = {padding[0], padding[1], padding[2], padding[3]};
            frame->pixelsPerUnit = ppu > 0 ? ppu : 100.0f;
            frames.push_back(std::move(frame));
        }
    }
    // The reference points into the cache. Loading other sheets does not move map entries, but
    // ClearCache ends its life. The list is empty if every frame was skipped.
    return SheetCache().emplace(std::string(path), std::move(frames)).first->second;
}

// Sprites still held through a shared_ptr live on. Loading the same path again makes a new object
// with a new instance id.
void Sprites::ClearCache() {
    Cache().clear();
    SheetCache().clear();
}

} // namespace Engine::UI
