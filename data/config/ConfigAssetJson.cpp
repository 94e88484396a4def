/*
 * Turns the JSON text of a config asset into typed objects. ReadConfigAsset parses the text and
 * looks at its "type": the collection type goes to ReadRoot, which reads a list of assets, and
 * other types go to a reader found in a table. Such a reader builds one config or a list of them
 * through ReadConfig, which calls the ReadRecord overload of the config type. At the bottom, Read
 * and the ReadValue overloads check and convert single members. Missing or null members keep their
 * defaults, while members of the wrong shape throw ConfigAssetFormatError.
 */
#include "data/config/ConfigAssetJson.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "data/config/ScriptableAssetManager.h"

namespace Kestrune {

using nlohmann::json;

namespace {

// Marked noreturn because callers use the value right after the check. The message names only the
// member, not its place in the file.
[[noreturn]] void Fail(std::string_view member, std::string_view expected) {
    throw ConfigAssetFormatError(fmt::format("member \"{}\" is not {}", member, expected));
}

void ReadValue(const json& j, std::string_view name, float& out) {
    if (!j.is_number()) Fail(name, "a number");
    out = j.get<float>();
}

void ReadValue(const json& j, std::string_view name, int& out) {
    // A number written as 3.0 is refused too, since the parser stores it as floating point.
    if (!j.is_number_integer()) Fail(name, "an integer");
    // Read as 64 bits first, so that 3000000000 is reported rather than cut down to some other
    // int.
    const auto value = j.get<int64_t>();
    if (value < INT32_MIN || value > INT32_MAX) Fail(name, "a 32-bit integer");
    out = static_cast<int>(value);
}

void ReadValue(const json& j, std::string_view name, std::string& out) {
    if (!j.is_string()) Fail(name, "a text");
    out = j.get<std::string>();
}

void ReadValue(const json& j, std::string_view name, Engine::AnimationCurve& out) {
    if (!j.is_array()) Fail(name, "a curve");
    // Checks each key as a pair of numbers before the curve is built, so a malformed one is
    // reported under the member's name. An empty array passes.
    for (const json& key : j)
        if (!key.is_array() || key.size() != 2 || !key[0].is_number() || !key[1].is_number()) Fail(name, "a curve");
    Engine::AnimationCurve::FromJson(j, out);
}

// Accepts an HTML colour text or an array of three or four numbers; without a fourth the alpha is
// 1, so [1, 0.5, 0] is opaque.
void ReadValue(const json& j, std::string_view name, Engine::Color& out) {
    if (j.is_string()) {
        std::optional<Engine::Color> parsed = Engine::Color::ParseHtml(j.get<std::string>());
        if (!parsed) Fail(name, "a colour");
        out = *parsed;
        return;
    }
    if (!j.is_array() || j.size() < 3 || j.size() > 4) Fail(name, "a colour");
    for (const json& channel : j)
        if (!channel.is_number()) Fail(name, "a colour");
    out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() == 4 ? j[3].get<float>() : 1.0f};
}

void ReadValue(const json& j, std::string_view name, ColorGradient& out) {
    if (!j.is_array()) Fail(name, "a gradient");
    // A gradient in the file replaces the default keys as a whole instead of adding to them.
    out.keys.clear();
    for (const json& key : j) {
        if (!key.is_array() || key.size() != 2 || !key[0].is_number()) Fail(name, "a gradient");
        ColorGradient::Key k;
        k.time = key[0].get<float>();
        // The key's colour may take either colour form; an error in it is reported under the
        // gradient's name.
        ReadValue(key[1], name, k.color);
        out.keys.push_back(k);
    }
    // ColorGradient::Evaluate relies on ascending times. The stable sort keeps keys of equal time
    // in file order, so a hard step survives: with red and then blue at 0.5, the blend after 0.5
    // starts from blue.
    std::stable_sort(out.keys.begin(), out.keys.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
}

// Must be declared before Read: overloads in this unnamed namespace are found only if visible
// where the template is defined. The body comes later because it calls Read itself. A further
// ReadValue overload has to be declared above Read as well.
void ReadValue(const json& j, std::string_view name, ColorOverTime& out);

// Reads member `name` of `j` into `out` when it is present and not null.
template <typename V>
void Read(const json& j, std::string_view name, V& out) {
    auto it = j.find(name);
    if (it != j.end() && !it->is_null()) ReadValue(*it, name, out);
}

// The mode decides which members are read; those of other modes are ignored without an error. A
// missing mode counts as "Color".
void ReadValue(const json& j, std::string_view name, ColorOverTime& out) {
    if (!j.is_object()) Fail(name, "a colour over time");
    std::string mode = "Color";
    Read(j, "mode", mode);
    if (mode == "Color") {
        out.mode = ColorOverTime::Mode::Color;
        // The single colour goes into colorMax because that is the one Evaluate returns in this
        // mode; a single gradient goes into gradientMax likewise.
        Read(j, "color", out.colorMax);
    } else if (mode == "TwoColors") {
        out.mode = ColorOverTime::Mode::TwoColors;
        Read(j, "colorMin", out.colorMin);
        Read(j, "colorMax", out.colorMax);
    } else if (mode == "Gradient") {
        out.mode = ColorOverTime::Mode::Gradient;
        Read(j, "gradient", out.gradientMax);
    } else if (mode == "TwoGradients") {
        out.mode = ColorOverTime::Mode::TwoGradients;
        Read(j, "gradientMin", out.gradientMin);
        Read(j, "gradientMax", out.gradientMax);
    } else {
        Fail("mode", "a colour-over-time mode");
    }
}

void ReadTime(const json& j, TimeData& out) { Read(j, "Duration", out.Duration); }

// Fills the inherited duration through the base type, then the curve.
void ReadCurve(const json& j, CurveData& out) {
    ReadTime(j, out);
    Read(j, "curve", out.curve);
}

// Reads a part object (member `name` of `j`) with `readPart` when it is present.
template <typename P, typename F>
void ReadPart(const json& j, std::string_view name, P& part, F readPart) {
    auto it = j.find(name);
    if (it == j.end() || it->is_null()) return;
    if (!it->is_object()) Fail(name, "an object");
    readPart(*it, part);
}

void ReadBase(const json& j, ScriptableConfig& out) {
    Read(j, "desc", out.desc);
    Read(j, "Id", out.Id);
}

// The quoted names are the spelling expected in the file and must match it exactly, "hitSecend"
// and "beatheigh" included. A name that does not match raises no error: the field just keeps its
// default.
void ReadRecord(const json& j, SAConfig_Hitted& out) {
    ReadPart(j, "ColorData", out.ColorData, [](const json& p, HittedData_Color& d) {
        ReadTime(p, d);
        Read(p, "Color", d.Color);
    });
    ReadPart(j, "ScaleData", out.ScaleData, [](const json& p, HittedData_Scale& d) { ReadCurve(p, d); });
    ReadPart(j, "MoveData", out.MoveData, [](const json& p, HittedData_Move& d) {
        ReadTime(p, d);
        Read(p, "X", d.X);
        Read(p, "Z", d.Z);
    });
    ReadPart(j, "RotData", out.RotData, [](const json& p, HittedData_Rot& d) { ReadCurve(p, d); });
    Read(j, "curve", out.curve);
    Read(j, "curveAni", out.curveAni);
    Read(j, "beatBackDeadTime", out.beatBackDeadTime);
    Read(j, "ParticleStartSpeed", out.ParticleStartSpeed);
    Read(j, "hitSecend", out.hitSecend);
    Read(j, "hitTotal", out.hitTotal);
    Read(j, "beatTime", out.beatTime);
    Read(j, "beatLength", out.beatLength);
    Read(j, "beatheigh", out.beatheigh);
}

void ReadRecord(const json& j, SAConfig_Die& out) {
    ReadPart(j, "DissloveData", out.DissloveData, [](const json& p, DieData_Disslove& d) {
        ReadTime(p, d);
        Read(p, "Color", d.Color);
    });
}

void ReadRecord(const json& j, SAConfig_Escape& out) {
    Read(j, "escapeSpeed", out.escapeSpeed);
    ReadPart(j, "AlphaData", out.AlphaData, [](const json& p, CurveData& d) { ReadCurve(p, d); });
}

void ReadRecord(const json& j, SAConfig_RollMove& out) {
    Read(j, "rollCDTime", out.rollCDTime);
    Read(j, "rollCacheCount", out.rollCacheCount);
    Read(j, "rollAnimSpeed", out.rollAnimSpeed);
    Read(j, "rollMaxSpeed", out.rollMaxSpeed);
    Read(j, "rollMinSpeed", out.rollMinSpeed);
    Read(j, "rollLength", out.rollLength);
    Read(j, "rollCurve", out.rollCurve);
}

void ReadRecord(const json& j, SAConfig_BulletMove& out) { Read(j, "curve", out.curve); }

void ReadRecord(const json& j, SAConfig_PickFly& out) {
    Read(j, "backDuration", out.backDuration);
    Read(j, "backCurve", out.backCurve);
    Read(j, "duration", out.duration);
    Read(j, "curve", out.curve);
}

void ReadRecord(const json& j, SAConfig_BeatBack& out) {
    Read(j, "curve", out.curve);
    Read(j, "curveAni", out.curveAni);
}

// Starts from a default-constructed config, so members absent from the file keep the defaults of
// T. The type of `config` selects the ReadRecord overload.
template <typename T>
T ReadConfig(const json& j, std::string_view name) {
    if (!j.is_object()) Fail(name, "a record");
    T config;
    ReadBase(j, config);
    ReadRecord(j, config);
    return config;
}

template <typename T>
std::shared_ptr<ScriptableConfigAsset> ReadSingle(const json& j) {
    auto asset = std::make_shared<ScriptableConfigAssetOf<T>>();
    // Without a "config" member the asset is still returned, holding its default config.
    if (auto it = j.find("config"); it != j.end() && !it->is_null()) asset->config = ReadConfig<T>(*it, "config");
    return asset;
}

template <typename T>
std::shared_ptr<ScriptableConfigAsset> ReadCollection(const json& j) {
    auto asset = std::make_shared<ScriptableConfigCollectionAsset<T>>();
    auto it = j.find("configs");
    if (it == j.end() || it->is_null()) return asset;
    if (!it->is_array()) Fail("configs", "a list");
    // A null entry in this list fails as not being a record, unlike a null entry in the "items" of
    // the root.
    for (const json& item : *it) asset->configs.push_back(ReadConfig<T>(item, "configs"));
    return asset;
}

using AssetReader = std::function<std::shared_ptr<ScriptableConfigAsset>(const json&)>;

// Maps the "type" text to its reader; the table is built once, on the first call. A new asset kind
// needs an entry here and a ReadRecord overload for its config type.
const std::map<std::string, AssetReader, std::less<>>& ConfigAssetReaders() {
    static const std::map<std::string, AssetReader, std::less<>> readers = {
        {"SAConfigAsset_BeatBack", ReadSingle<SAConfig_BeatBack>},
        {"SAConfigAsset_BulletMove", ReadSingle<SAConfig_BulletMove>},
        {"SAConfigAsset_Die", ReadSingle<SAConfig_Die>},
        {"SAConfigAsset_Escape", ReadSingle<SAConfig_Escape>},
        {"SAConfigAsset_Hitted", ReadSingle<SAConfig_Hitted>},
        {"SAConfigAsset_PickFly", ReadSingle<SAConfig_PickFly>},
        {"SAConfigAsset_RollMove", ReadSingle<SAConfig_RollMove>},
        {"SAConfigCollection_Hitted", ReadCollection<SAConfig_Hitted>},
        {"SAConfigCollection_PickFly", ReadCollection<SAConfig_PickFly>},
    };
    return readers;
}

// Gives an empty kind for a non-object or a missing type, which matches no reader in the table; a
// type that is not a text throws.
std::string KindOf(const json& j) {
    std::string kind;
    if (j.is_object()) Read(j, "type", kind);
    return kind;
}

std::shared_ptr<ScriptableConfigAssetCollection> ReadRoot(const json& j) {
    auto root = std::make_shared<ScriptableConfigAssetCollection>();
    auto it = j.find("items");
    if (it == j.end() || it->is_null()) return root;
    if (!it->is_array()) Fail("items", "a list");
    for (const json& item : *it) {
        if (item.is_null()) {
            // Null entries keep their place, so positions in `items` match those in the file.
            root->items.push_back(nullptr);
            continue;
        }
        const std::string kind = KindOf(item);
        auto reader = ConfigAssetReaders().find(kind);
        // An unknown kind inside the list rejects the whole collection, whereas at the top level
        // ReadConfigAsset answers it with null.
        if (reader == ConfigAssetReaders().end()) Fail("items", fmt::format("a config asset (\"{}\")", kind));
        root->items.push_back(reader->second(item));
    }
    return root;
}

} // namespace

std::shared_ptr<IScriptableConfigeAsset> ReadConfigAsset(std::string_view text) {
    // Parsing with exceptions off yields a discarded value on a syntax error, so callers get
    // ConfigAssetFormatError rather than the library's own exception type.
    json j = json::parse(text, nullptr, false);
    if (j.is_discarded()) throw ConfigAssetFormatError("the file is not JSON");
    const std::string kind = KindOf(j);
    if (kind == ScriptableConfigAssetCollection::kTypeName) return ReadRoot(j);
    auto reader = ConfigAssetReaders().find(kind);
    // Null means valid JSON of a kind that has no reader here; malformed content throws instead,
    // so callers must handle both outcomes.
    if (reader == ConfigAssetReaders().end()) return nullptr;
    return reader->second(j);
}

} // namespace Kestrune
