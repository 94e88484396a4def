/*
 * Stores shader properties by integer id and resolves a material, with an optional block over it,
 * into the look of a draw. Names become ids through one process-wide table, and each PropertySet
 * keeps its entries sorted by id, inline while they are few and in a vector beyond that. A set
 * takes a new stamp when its contents change, so an unchanged stamp tells that nothing was
 * written. The name table and the shader cache lock a mutex; the sets themselves do not.
 */
#include "platform/engine/render/Material.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <map>
#include <mutex>

namespace Engine::Render {

namespace {

// An id is the index of its name in `names`, so both containers must grow together under the mutex
// and no entry may be removed or reordered.
struct PropertyNames {
    std::mutex mutex;
    std::map<std::string, int, std::less<>> ids;
    std::vector<std::string> names;
};

PropertyNames& Names() {
    // Built on first use, so ids can be requested even while other static objects are being
    // initialised.
    static PropertyNames names;
    return names;
}

// Stamps are unique across all sets and start at 1. Relaxed order is enough, because only the
// uniqueness of the number matters and no other data is published through it.
uint64_t NextStamp() {
    static std::atomic<uint64_t> last{0};
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

// The same kind and the same bits (a float of -0 differs from 0; a NaN equals itself).
bool SameBits(const PropertyValue& a, const PropertyValue& b) {
    // The index comparison has to come first: it guarantees that get_if below finds the same type
    // and does not return null.
    return a.index() == b.index() && std::visit(
                                         [&b](const auto& value) {
                                             using T = std::decay_t<decltype(value)>;
                                             return std::memcmp(&value, std::get_if<T>(&b), sizeof(T)) == 0;
                                         },
                                         a);
}

// A value of another kind counts as missing and gives the fallback.
template <typename T>
T Get(const PropertySet& set, int id, T fallback) {
    if (const PropertyValue* v = set.Find(id))
        if (const T* t = std::get_if<T>(v)) return *t;
    return fallback;
}

} // namespace

int ShaderProperty::ToID(std::string_view name) {
    PropertyNames& n = Names();
    std::lock_guard lock(n.mutex);
    if (auto it = n.ids.find(name); it != n.ids.end()) return it->second;
    int id = static_cast<int>(n.names.size());
    n.names.emplace_back(name);
    n.ids.emplace(std::string(name), id);
    return id;
}

const std::string& ShaderProperty::NameOf(int id) {
    static const std::string unknown;
    PropertyNames& n = Names();
    std::lock_guard lock(n.mutex);
    return id >= 0 && id < static_cast<int>(n.names.size()) ? n.names[static_cast<size_t>(id)] : unknown;
}

void PropertySet::Set(int id, PropertyValue value) {
    std::span<Entry> all = entries();
    // Finds either the entry itself or the place where it belongs, which keeps the order that Find
    // relies on.
    auto it = std::lower_bound(all.begin(), all.end(), id, [](const Entry& e, int key) { return e.first < key; });
    if (it != all.end() && it->first == id) {
        if (SameBits(it->second, value)) return; // unchanged: the stamp holds
        it->second = value;
    } else if (const auto at = static_cast<size_t>(it - all.begin()); size_ < kInline) {
        // The ranges overlap, so the tail is moved from its end. Adding id 4 to 2, 5, 9 gives at =
        // 1: 9 and 5 move up one slot and 4 takes slot 1.
        std::copy_backward(inline_.begin() + static_cast<std::ptrdiff_t>(at), inline_.begin() + static_cast<std::ptrdiff_t>(size_),
                           inline_.begin() + static_cast<std::ptrdiff_t>(size_ + 1));
        inline_[at] = {id, value};
        ++size_;
    } else {
        // Runs once, when the first entry beyond kInline arrives: the inline entries are copied
        // over and the vector holds the complete set from then on. assign replaces whatever the
        // vector held before.
        if (size_ == kInline) spilled_.assign(inline_.begin(), inline_.end());
        spilled_.insert(spilled_.begin() + static_cast<std::ptrdiff_t>(at), {id, value});
        ++size_;
    }
    stamp_ = NextStamp();
}

// Compares and writes in place when the entry already holds a T. A missing entry or one of another
// kind goes through Set, which inserts or replaces it and takes the stamp.
template <typename T>
void PropertySet::SetTyped(int id, const T& value) {
    std::span<Entry> all = entries();
    auto it = std::lower_bound(all.begin(), all.end(), id, [](const Entry& e, int key) { return e.first < key; });
    T* held = it != all.end() && it->first == id ? std::get_if<T>(&it->second) : nullptr;
    if (!held) {
        Set(id, value);
    } else if (std::memcmp(held, &value, sizeof(T)) != 0) { // unchanged: the stamp holds
        *held = value;
        stamp_ = NextStamp();
    }
}

// The template body is visible only in this file, so each type that other files pass needs an
// instantiation here or the program will not link.
template void PropertySet::SetTyped(int, const float&);
template void PropertySet::SetTyped(int, const int&);
template void PropertySet::SetTyped(int, const Color&);
template void PropertySet::SetTyped(int, const Vector4&);
template void PropertySet::SetTyped(int, const TextureRef&);

void PropertySet::Clear() {
    // Old inline entries stay in memory but are out of reach with a size of 0; the next Set fills
    // the inline slots again.
    size_ = 0;
    spilled_.clear();
    stamp_ = NextStamp();
}

const PropertyValue* PropertySet::Find(int id) const {
    if (size_ <= kInline) { // a few values in id order: a scan ends soonest
        for (size_t i = 0; i < size_; ++i)
            if (inline_[i].first >= id) return inline_[i].first == id ? &inline_[i].second : nullptr;
        return nullptr;
    }
    auto it = std::lower_bound(spilled_.begin(), spilled_.end(), id, [](const Entry& e, int key) { return e.first < key; });
    return it != spilled_.end() && it->first == id ? &it->second : nullptr;
}

void PropertySet::OverlayOnto(PropertySet& target) const {
    // Values here replace those of the same id in the target, and its other entries stay. Going
    // through Set means that equal values leave the target's stamp alone.
    for (const auto& [id, value] : entries()) target.Set(id, value);
}

float PropertySet::GetFloat(int id, float fallback) const {
    if (const PropertyValue* v = Find(id)) {
        if (const float* f = std::get_if<float>(v)) return *f;
        // Numbers are readable as either kind, so a property set as an int still answers here.
        if (const int* i = std::get_if<int>(v)) return static_cast<float>(*i);
    }
    return fallback;
}

int PropertySet::GetInt(int id, int fallback) const {
    if (const PropertyValue* v = Find(id)) {
        if (const int* i = std::get_if<int>(v)) return *i;
        // The cast cuts towards zero: 2.9 reads as 2 and -2.9 as -2.
        if (const float* f = std::get_if<float>(v)) return static_cast<int>(*f);
    }
    return fallback;
}

Color PropertySet::GetColor(int id, Color fallback) const { return Get<Color>(*this, id, fallback); }
Vector4 PropertySet::GetVector(int id, Vector4 fallback) const { return Get<Vector4>(*this, id, fallback); }
TextureRef PropertySet::GetTexture(int id) const { return Get<TextureRef>(*this, id, TextureRef{}); }

// Hands out one shared Shader per name and creates it on first request, so an unfamiliar name
// yields a new shader rather than null. The cache holds its own reference, which keeps each shader
// alive after its materials are gone.
std::shared_ptr<const Shader> Shader::Find(std::string_view name) {
    static std::mutex mutex;
    static std::map<std::string, std::shared_ptr<const Shader>, std::less<>> shaders;
    std::lock_guard lock(mutex);
    if (auto it = shaders.find(name); it != shaders.end()) return it->second;
    auto shader = std::make_shared<Shader>();
    shader->name = std::string(name);
    // Transparent shaders draw after the opaque ones, as their names say.
    if (name.find("Transparent") != std::string_view::npos || name.find("Sprite") != std::string_view::npos ||
        name.find("Particle") != std::string_view::npos)
        shader->renderQueue = 3000;
    shaders.emplace(std::string(name), shader);
    return shader;
}

// renderQueue_ reads shader_, and members are initialised in declaration order, so shader_ must
// stay declared before it. A null shader becomes "Standard", which keeps shader_ non-null.
Material::Material(std::shared_ptr<const Shader> shader)
    : shader_(shader ? std::move(shader) : Shader::Find("Standard")), renderQueue_(shader_->renderQueue) {}

std::shared_ptr<Material> Material::Create(std::string_view shaderName) {
    auto material = std::make_shared<Material>(Shader::Find(shaderName));
    material->setName(std::string(shaderName));
    return material;
}

void Material::setShader(std::shared_ptr<const Shader> shader) {
    if (!shader) return;
    shader_ = std::move(shader);
    // The queue follows the new shader, whatever value the material held before.
    renderQueue_ = shader_->renderQueue;
}

TextureRef Material::mainTexture() const { return GetTexture("_MainTex"); }
void Material::setMainTexture(TextureRef t) { SetTexture("_MainTex", t); }
Color Material::color() const { return values_.GetColor(ShaderProperty::ToID("_Color")); }
void Material::setColor(Color c) { SetColor("_Color", c); }

ResolvedLook Resolve(const Material* material, const MaterialPropertyBlock* block) {
    // The ids are static so that the name table and its mutex are used on the first call only, not
    // for every draw.
    static const int mainTex = ShaderProperty::ToID("_MainTex");
    static const int decalMap = ShaderProperty::ToID("_DecalColorMap");
    static const int color = ShaderProperty::ToID("_Color");
    static const int baseColor = ShaderProperty::ToID("_BaseColor");
    static const int state = ShaderProperty::ToID("_State");
    static const int hitColor = ShaderProperty::ToID("_HitColor");
    static const int dissolveClip = ShaderProperty::ToID("_DissolveClip");
    static const int dissolveFade = ShaderProperty::ToID("_DissloveFade");
    static const int fill = ShaderProperty::ToID("_Fill");
    static const int opacity = ShaderProperty::ToID("_Opacity");

    // The block's value wins over the material's; no merged copy is made (this runs for every draw).
    auto find = [&](int id) -> const PropertyValue* {
        if (block)
            if (const PropertyValue* v = block->values().Find(id)) return v;
        return material ? material->values().Find(id) : nullptr;
    };
    // A block value of the wrong kind still hides the material's value: the result is then the
    // fallback.
    auto number = [&](int id, float fallback) {
        const PropertyValue* v = find(id);
        if (!v) return fallback;
        if (const float* f = std::get_if<float>(v)) return *f;
        if (const int* i = std::get_if<int>(v)) return static_cast<float>(*i);
        return fallback;
    };
    auto colour = [&](int id, Color fallback) {
        const PropertyValue* v = find(id);
        const Color* c = v ? std::get_if<Color>(v) : nullptr;
        return c ? *c : fallback;
    };

    ResolvedLook look;
    // Without a material the look gets queue 2000; values from the block still apply.
    look.queue = material ? material->renderQueue() : 2000;
    if (const PropertyValue* t = find(mainTex))
        if (const TextureRef* ref = std::get_if<TextureRef>(t)) look.texture = ref->id;
    // A receiver's painted decal texture (white where unpainted) is drawn in place of its main texture.
    if (const PropertyValue* t = find(decalMap))
        if (const TextureRef* ref = std::get_if<TextureRef>(t); ref && ref->id != 0) look.texture = ref->id;
    // _BaseColor wins over _Color whenever it is present in either source, even if only the
    // material has it and the block sets _Color.
    look.tint = find(baseColor) ? colour(baseColor, Color::white()) : colour(color, Color::white());
    switch (static_cast<int>(number(state, 0.0f))) {
    case 1: look.hitColor = colour(hitColor, Color::clear()); break;
    case 2: {
        // _DissolveFade is not consulted under that spelling; the key read is "_DissloveFade", and
        // when present it is the visible share itself. Otherwise the share is 1 minus
        // _DissolveClip: a clip of 0.3 leaves 0.7, turning a tint alpha of 0.5 into 0.35.
        float visible = find(dissolveFade) ? number(dissolveFade, 1.0f) : 1.0f - number(dissolveClip, 0.0f);
        look.tint.a *= std::clamp(visible, 0.0f, 1.0f);
        break;
    }
    default: break;
    }
    // Applied after the state, so both reductions multiply: the alpha of 0.35 at an opacity of 0.5
    // ends at 0.175.
    look.tint.a *= std::clamp(number(opacity, 1.0f), 0.0f, 1.0f);
    look.fill = std::clamp(number(fill, 1.0f), 0.0f, 1.0f);
    return look;
}

} // namespace Engine::Render
