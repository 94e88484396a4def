/*
 * Maps virtual paths to files under one root and loads them, at once or through a queue. LoadAsync
 * only queues; the reading happens in Tick, on the thread that calls it, through the same LoadNow
 * that direct callers use. Root, queue and id counter share one static state without a lock.
 */
#include "platform/engine/resources/Resources.h"

#include <cstdlib>
#include <deque>

#include "platform/engine/storage/AtomicFile.h"

namespace Engine {

namespace {

struct Request {
    uint64_t id;
    std::string path;
    Resources::Callback callback;
};

struct State {
    std::filesystem::path root;
    std::deque<Request> pending;
    uint64_t nextId = 1;
};

State& state() {
    static State s;
    return s;
}

} // namespace

void Resources::SetRoot(std::filesystem::path root) { state().root = std::move(root); }

const std::filesystem::path& Resources::Root() { return state().root; }

std::filesystem::path Resources::FindDefaultRoot(const std::filesystem::path& executable) {
    // A non-empty variable wins and is returned as it stands, without looking at the disk.
    if (const char* env = std::getenv("KESTRUNE_RESOURCES"); env && *env) return env;
    std::error_code ec;
    auto besides = std::filesystem::weakly_canonical(executable, ec).parent_path() / "Resources";
    if (std::filesystem::is_directory(besides, ec)) return besides;
    return {};
}

std::optional<std::filesystem::path> Resources::Resolve(std::string_view virtualPath) {
    std::filesystem::path relative(virtualPath);
    // A root name is tested apart, since on Windows a path like "C:file" has one without being
    // absolute.
    if (virtualPath.empty() || relative.is_absolute() || relative.has_root_name()) return std::nullopt;
    // Compares whole path parts: "a/../b" is refused, while a file named "a..b" passes.
    for (const auto& part : relative)
        if (part == "..") return std::nullopt;
    return state().root / relative;
}

bool Resources::Exists(std::string_view virtualPath) {
    auto file = Resolve(virtualPath);
    std::error_code ec;
    // Only regular files count: a folder gives false, as does a refused path.
    return file && std::filesystem::is_regular_file(*file, ec);
}

LoadResult Resources::LoadNow(std::string_view virtualPath) {
    LoadResult result;
    result.path = std::string(virtualPath);
    auto file = Resolve(virtualPath);
    if (!file) {
        result.status = LoadStatus::Invalid;
        result.message = "Asset path '" + result.path + "' is invalid.";
        return result;
    }
    std::string error;
    if (!ReadWholeFile(*file, result.bytes, &error)) {
        result.status = LoadStatus::NotFound;
        result.message = "Can not load asset '" + result.path + "' from '" + file->string() + "' (" + error + ").";
    }
    return result;
}

uint64_t Resources::LoadAsync(std::string_view virtualPath, Callback callback) {
    State& s = state();
    uint64_t id = s.nextId++;
    // The path is not checked yet: a bad one still gets an id, and its callback receives Invalid
    // from Tick.
    s.pending.push_back({id, std::string(virtualPath), std::move(callback)});
    return id;
}

void Resources::Cancel(uint64_t requestId) {
    std::erase_if(state().pending, [&](const Request& r) { return r.id == requestId; });
}

size_t Resources::pendingCount() { return state().pending.size(); }

void Resources::Tick() {
    State& s = state();
    // Loads asked for by the callbacks below wait for the next frame.
    size_t count = s.pending.size();
    // A callback may cancel or reset and so shorten the queue below `count`, hence the second
    // test. Each request is taken out before its callback runs, so changes to the queue cannot
    // touch it.
    for (size_t i = 0; i < count && !s.pending.empty(); ++i) {
        Request r = std::move(s.pending.front());
        s.pending.pop_front();
        LoadResult result = LoadNow(r.path);
        if (r.callback) r.callback(result);
    }
}

// The id counter keeps running, so an id from before the reset does not match a later request.
void Resources::Reset() { state().pending.clear(); }

} // namespace Engine
