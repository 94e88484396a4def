#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/flow/blocks/GridCell.h"
#include "battle/flow/blocks/SceneShapeInfo.h"
#include "common/random/RandomUtil.h"
#include "platform/engine/scene/Component.h"

namespace Engine {
class GameObject;
class Transform;
} // namespace Engine

namespace Kestrune {

enum class MovelimitType { None = 0, GridAera = 1, MoveAera = 2 };
enum class SceneBlockState { None = 0, WillAdd = 1, Alive = 2, WillRemove = 3, Die = 4 };

// Which blocks may lie on each side of a block, with weights; `templatePath` is the block's object template.
struct SceneBlockConnectRule {
    int blockId = 0;
    std::string templatePath;
    int weight = 0;
    // Allowed neighbours by side: up (+z), down (-z), left (-x), right (+x).
    std::array<std::vector<RandomItem>, 4> dirTypes;

    const std::vector<RandomItem>* GetDirTypes(GridCell dir) const;
    std::vector<RandomItem>* GetDirTypes(GridCell dir);
};

// One cell of the window.
struct SceneBlock {
    SceneBlockState state = SceneBlockState::None;
    GridCell grid;
    int blockId = 0;
    Engine::GameObject* obj = nullptr;
};

// The endless battle ground: a window of map blocks around the hero's cell, new cells filled by the blocks'
// connection rules (border blocks outside the movement limits), with the blocks' shapes for the waves and the
// scene-item refresh and the scene-wide scene-item caps.
class SceneBlockManager final : public Engine::Component {
public:
    static SceneBlockManager* Instance;

    // Settings.
    bool needRaycast = false;
    GridMath grid;
    int XCount = 1, ZCount = 1;
    float gridChangeReadyTime = 0.0f;
    bool useConnectRule = true, useConnectWeight = true, keepDefaultScene = true, recordHistory = false;
    MovelimitType moveLimitType = MovelimitType::None;
    int moveLimitMinX = 0, moveLimitMaxX = 0, moveLimitMinZ = 0, moveLimitMaxZ = 0;
    bool moveLimitMinXOpen = true, moveLimitMaxXOpen = true, moveLimitMinZOpen = true, moveLimitMaxZOpen = true;
    std::vector<SceneBlockConnectRule> normalConnectRules, boderConnectRules;
    SceneItemCaps caps;

    GridCell startGrid, currentGrid, lastGrid, moveDir;
    float gridChangeTime = -1.0f;
    bool inited = false;

    void ApplyProperties(const nlohmann::json& properties) override;
    // Reads the rules, the shapes and the authored layout once.
    void EnsureStarted();

    GridCell Vector3ToGrid(Engine::Vector3 position) const { return grid.Vector3ToGrid(position); }
    Engine::Vector3 GridToVector3(GridCell cell) const { return grid.GridToVector3(cell); }
    Engine::Vector3 GetCurrentGridPos() const { return GridToVector3(currentGrid); }
    Engine::Vector3 GetCurrentGridMoveBoundPos() const { return GridToVector3(currentGrid); }
    bool CanMoveToGrid(GridCell cell) const;
    bool IsNearHeroGrid(GridCell cell, bool isFirstBlock) const;
    Engine::Vector3 GetBornPos();
    Engine::Vector3 GetSceneMoveBoundPos();
    Engine::Transform* sceneMoveBoundPos();

    void InitCurrentPos(GridCell cell);
    void SetCurrentPos(GridCell cell);
    // The hero stands at a world position: its cell becomes the current one when it changed.
    void HeroWalked(Engine::Vector3 position);
    // Applies the pending loads and unloads once the hero has stayed `gridChangeReadyTime` in its cell.
    void ApplyPending(float now);

    const SceneShapeInfo* GetSceneShapeInfo(int sceneShapeId) const;
    // Shape id -> local position in the block; none for a block without (qualifying) shapes.
    std::unique_ptr<std::map<int, Engine::Vector3>> GetGridShapePosInfos(int blockId, bool justSceneItemFresh) const;
    Engine::Vector3 GetGridShapeLocalPos(int blockId, int sceneShapeId) const;
    bool CanBornSceneItem(EntityType roleType, int roleId) const { return caps.CanBornSceneItem(roleType, roleId); }
    void AddSceneItemBornedCount(EntityType roleType, int roleId, int count) {
        caps.AddSceneItemBornedCount(roleType, roleId, count);
    }
    void CleanSceneAllItemBornedCount() { caps.CleanSceneAllItemBornedCount(); }

    const std::vector<std::pair<GridCell, SceneBlock*>>& loadedBlocks() const { return loadedBlockDic; }

protected:
    void Start() override { EnsureStarted(); }
    void Update() override;
    void OnDestroy() override;

private:
    enum class GetItemType { Get = 0, GetOrAdd = 1, GetOrRemove = 2 };
    using CellMap = std::vector<std::pair<GridCell, SceneBlock*>>;

    static SceneBlock** Find(CellMap& map, GridCell cell);
    static void Erase(CellMap& map, GridCell cell);
    bool IsBorderBlock(int blockId) const;
    const SceneBlockConnectRule* NormalRule(int blockId) const;
    const SceneBlockConnectRule* BorderRule(int blockId) const;
    void BindBoderConnectRule(const SceneBlockConnectRule& rule);
    void ReadShapes(Engine::GameObject& block, int blockId);
    SceneBlock* GetLoadedSceneBlock(GridCell cell, GetItemType type);
    void ReadyLoadGrid(GridCell cell);
    void ReadyUnLoadGrid(GridCell cell);
    void ConnectSceneBlock(SceneBlock& entry);
    void LoadSceneBlock(SceneBlock& entry, int id);
    void UnLoadSceneBlock(SceneBlock* entry);
    Engine::GameObject* TakeBlockObject(int blockId);
    void RecycleBlockObject(Engine::GameObject* object);
    SceneBlock* NewEntry();

    bool started_ = false;
    std::map<int, size_t> normalConnectRuleDic, boderConnectRuleDic;
    std::vector<SceneBlockConnectRule> borderNeighbourRules_;
    std::vector<int32_t> normalConnectDefualtWeight, boderConnectDefualtWeight;
    std::map<int, std::map<int, Engine::Vector3>> blockShapePosDic;
    std::map<int, SceneShapeInfo> sceneShapeInfoDic;
    std::map<GridCell, int> sceneDefualtBlockDic, recordHistoryDic;
    CellMap loadedBlockDic, willLoadBlockDic, willUnLoadBlockDic;
    // Recycled block objects, most recent last.
    std::vector<Engine::GameObject*> blockPool_;
    std::vector<std::unique_ptr<SceneBlock>> entries_;
    std::vector<SceneBlock*> freeEntries_;
    Engine::Transform* bornPos_ = nullptr;
    Engine::Transform* sceneMoveBoundPos_ = nullptr;
};

} // namespace Kestrune
