#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "data/config/SAConfigRecords.h"

namespace Kestrune {

class ScriptableAssetManager;

// An asset that can register tuning records with the store.
class IScriptableConfigeAsset {
public:
    virtual ~IScriptableConfigeAsset() = default;
    // Whether `asset` is this asset or one that it holds.
    virtual bool IsSameOrHave(const IScriptableConfigeAsset* asset) const = 0;
    // Initialises and registers every record of the asset, depth first and in list order.
    virtual void OnLoadByManager(ScriptableAssetManager& manager) = 0;
};

// Base of the assets that hold records (one, or a list of one record type).
class ScriptableConfigAsset : public IScriptableConfigeAsset {
public:
    bool IsSameOrHave(const IScriptableConfigeAsset* asset) const override { return asset && asset == this; }
};

// An asset of one record. The registration of both record assets is defined with the store
// (ScriptableAssetManager.h).
template <typename T>
class ScriptableConfigAssetOf final : public ScriptableConfigAsset {
public:
    T config;
    void OnLoadByManager(ScriptableAssetManager& manager) override;
};

// An asset of an ordered list of records of one type.
template <typename T>
class ScriptableConfigCollectionAsset final : public ScriptableConfigAsset {
public:
    std::vector<T> configs;
    void OnLoadByManager(ScriptableAssetManager& manager) override;
};

using SAConfigAsset_BeatBack = ScriptableConfigAssetOf<SAConfig_BeatBack>;
using SAConfigAsset_BulletMove = ScriptableConfigAssetOf<SAConfig_BulletMove>;
using SAConfigAsset_Die = ScriptableConfigAssetOf<SAConfig_Die>;
using SAConfigAsset_Escape = ScriptableConfigAssetOf<SAConfig_Escape>;
using SAConfigAsset_Hitted = ScriptableConfigAssetOf<SAConfig_Hitted>;
using SAConfigAsset_PickFly = ScriptableConfigAssetOf<SAConfig_PickFly>;
using SAConfigAsset_RollMove = ScriptableConfigAssetOf<SAConfig_RollMove>;
using SAConfigCollection_Hitted = ScriptableConfigCollectionAsset<SAConfig_Hitted>;
using SAConfigCollection_PickFly = ScriptableConfigCollectionAsset<SAConfig_PickFly>;

// The root asset ("AssetCollection"): an ordered list of config assets, in which a slot may be empty.
class ScriptableConfigAssetCollection final : public IScriptableConfigeAsset {
public:
    static constexpr std::string_view kTypeName = "ScriptableConfigAssetCollection";

    std::vector<std::shared_ptr<ScriptableConfigAsset>> items;

    bool IsSameOrHave(const IScriptableConfigeAsset* asset) const override;
    void OnLoadByManager(ScriptableAssetManager& manager) override;

    // Appends `asset` unless it is none or some item already is or holds it; true when the list changed.
    bool AddItem(std::shared_ptr<ScriptableConfigAsset> asset);
    // Removes the first occurrence of `asset`; true when there was one.
    bool RemoveItem(const ScriptableConfigAsset* asset);
    void Clear() { items.clear(); }
};

} // namespace Kestrune
