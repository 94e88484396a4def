/*
 * Keeps a window of map blocks loaded around the hero's cell and reuses the block objects through
 * a pool. A change of cell only queues work: SetCurrentPos marks cells for loading or unloading,
 * and ApplyPending carries the queues out once gridChangeReadyTime has passed. A loaded block's id
 * comes from the recorded history, the default layout, the connection rules of its neighbours or a
 * plain draw. EnsureStarted must have indexed the rules and pooled the placed blocks before that,
 * which InitCurrentPos sees to. SceneFreshController is told of blocks that come and go.
 */
#include "battle/flow/blocks/SceneBlockManager.h"

#include <algorithm>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "battle/entities/BaseEntity.h"
#include "battle/entities/show/BattleHero.h"
#include "battle/flow/blocks/SceneBlockComponents.h"
#include "battle/flow/refresh/SceneFreshController.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/ObjectTemplate.h"
#include "platform/engine/scene/Transform.h"

namespace Kestrune {

SceneBlockManager* SceneBlockManager::Instance = nullptr;

namespace {

// The order is forward, back, left, right and has to match the sides in ReadRules, because the
// position in this array is the index into a rule's dirTypes.
constexpr std::array<GridCell, 4> kConnectGrids{GridCell{0, 1}, GridCell{0, -1}, GridCell{-1, 0}, GridCell{1, 0}};
// Recycled blocks wait this far above the ground, out of sight.
constexpr float kRecycleLift = 10000.0f;

int DirIndex(GridCell dir) {
    for (size_t i = 0; i < kConnectGrids.size(); ++i)
        if (kConnectGrids[i] == dir) return static_cast<int>(i);
    return -1;
}

std::vector<RandomItem> ReadItems(const nlohmann::json& list) {
    std::vector<RandomItem> items;
    for (const nlohmann::json& pair : list)
        if (pair.is_array() && pair.size() == 2) items.push_back({pair[0].get<int>(), pair[1].get<int>()});
    return items;
}

std::vector<SceneBlockConnectRule> ReadRules(const nlohmann::json& list) {
    std::vector<SceneBlockConnectRule> rules;
    for (const nlohmann::json& r : list) {
        SceneBlockConnectRule rule;
        rule.blockId = r.value("blockId", 0);
        rule.templatePath = r.value("template", std::string());
        rule.weight = r.value("weight", 0);
        const char* sides[] = {"forward", "back", "left", "right"};
        for (size_t i = 0; i < 4; ++i) rule.dirTypes[i] = ReadItems(r.value(sides[i], nlohmann::json::array()));
        rules.push_back(std::move(rule));
    }
    return rules;
}

} // namespace

// Null for anything but one of the four direct neighbours, such as the diagonal (1, 1).
const std::vector<RandomItem>* SceneBlockConnectRule::GetDirTypes(GridCell dir) const {
    const int i = DirIndex(dir);
    return i < 0 ? nullptr : &dirTypes[static_cast<size_t>(i)];
}

std::vector<RandomItem>* SceneBlockConnectRule::GetDirTypes(GridCell dir) {
    const int i = DirIndex(dir);
    return i < 0 ? nullptr : &dirTypes[static_cast<size_t>(i)];
}

// A missing key keeps the current value. The rules have to be in place before EnsureStarted runs,
// since its tables hold indices into them.
void SceneBlockManager::ApplyProperties(const nlohmann::json& p) {
    needRaycast = p.value("needRaycast", needRaycast);
    grid.gridWidth = p.value("gridWidth", grid.gridWidth);
    grid.gridHeight = p.value("gridHeight", grid.gridHeight);
    XCount = p.value("XCount", XCount);
    ZCount = p.value("ZCount", ZCount);
    gridChangeReadyTime = p.value("gridChangeReadyTime", gridChangeReadyTime);
    useConnectRule = p.value("useConnectRule", useConnectRule);
    useConnectWeight = p.value("useConnectWeight", useConnectWeight);
    keepDefaultScene = p.value("keepDefaultScene", keepDefaultScene);
    recordHistory = p.value("recordHistory", recordHistory);
    moveLimitType = static_cast<MovelimitType>(p.value("moveLimitType", static_cast<int>(moveLimitType)));
    moveLimitMinX = p.value("moveLimitMinX", moveLimitMinX);
    moveLimitMaxX = p.value("moveLimitMaxX", moveLimitMaxX);
    moveLimitMinZ = p.value("moveLimitMinZ", moveLimitMinZ);
    moveLimitMaxZ = p.value("moveLimitMaxZ", moveLimitMaxZ);
    moveLimitMinXOpen = p.value("moveLimitMinXOpen", moveLimitMinXOpen);
    moveLimitMaxXOpen = p.value("moveLimitMaxXOpen", moveLimitMaxXOpen);
    moveLimitMinZOpen = p.value("moveLimitMinZOpen", moveLimitMinZOpen);
    moveLimitMaxZOpen = p.value("moveLimitMaxZOpen", moveLimitMaxZOpen);
    // A rule list replaces the old one as a whole, while the item caps further down are appended.
    if (p.contains("normalConnectRules")) normalConnectRules = ReadRules(p["normalConnectRules"]);
    if (p.contains("boderConnectRules")) boderConnectRules = ReadRules(p["boderConnectRules"]);
    for (const nlohmann::json& c : p.value("sceneItemMaxCountList", nlohmann::json::array()))
        caps.sceneItemMaxCountList.push_back(
            {static_cast<EntityType>(c.value("roleType", static_cast<int>(EntityType::SceneItem))), c.value("roleId", 0),
             c.value("maxCount", 1), 0});
}

void SceneBlockManager::EnsureStarted() {
    if (started_) return;
    started_ = true;
    // The instance becomes visible only with the first start, so until then callers that test
    // Instance behave as if there were no map.
    Instance = this;
    for (size_t i = 0; i < normalConnectRules.size(); ++i) {
        const SceneBlockConnectRule& rule = normalConnectRules[i];
        if (rule.templatePath.empty()) {
            Engine::Log::ErrorF("连接库资源未配置：index = {}", i);
        } else if (normalConnectRuleDic.contains(rule.blockId)) {
            Engine::Log::ErrorF("连接库存在重复资源配置：index = {}, blockId = {}, obj = {}", i, rule.blockId,
                                rule.templatePath);
        } else {
            // The first rule with a block id wins. A skipped rule adds no weight, which leaves the
            // weight list shorter than the rule list; LoadSceneBlock checks for that before it
            // uses the weights.
            normalConnectRuleDic[rule.blockId] = i;
            normalConnectDefualtWeight.push_back(rule.weight);
        }
    }
    for (size_t i = 0; i < boderConnectRules.size(); ++i) {
        const SceneBlockConnectRule& rule = boderConnectRules[i];
        if (rule.templatePath.empty()) {
            Engine::Log::ErrorF("连接库资源未配置：index = {}", i);
        } else if (boderConnectRuleDic.contains(rule.blockId)) {
            Engine::Log::ErrorF("连接库存在重复资源配置：index = {}, blockId = {}, obj = {}", i, rule.blockId,
                                rule.templatePath);
        } else {
            // The size before the push is the new rule's index. Border rules are copied to a list
            // of their own because BindBoderConnectRule adds to it while the original list is
            // being walked.
            boderConnectRuleDic[rule.blockId] = borderNeighbourRules_.size();
            borderNeighbourRules_.push_back(rule);
            boderConnectDefualtWeight.push_back(rule.weight);
        }
    }
    // Runs after both tables are filled, since binding looks blocks up in the normal and the
    // border rules alike.
    for (const SceneBlockConnectRule& rule : boderConnectRules)
        if (IsBorderBlock(rule.blockId)) BindBoderConnectRule(rule);

    std::vector<SceneBlockObj*> blocks;
    gameObject()->GetComponentsInChildren(blocks, true);
    // Blocks placed in the scene serve as a source of shape data, optionally as the starting
    // layout, and finally as the first stock of the pool.
    for (SceneBlockObj* block : blocks) {
        ReadShapes(*block->gameObject(), block->blockId);
        if (keepDefaultScene || recordHistory) {
            const GridCell cell = Vector3ToGrid(block->transform()->position());
            if (recordHistory && !recordHistoryDic.contains(cell)) {
                recordHistoryDic[cell] = block->blockId;
            } else if (keepDefaultScene && !sceneDefualtBlockDic.contains(cell)) {
                sceneDefualtBlockDic[cell] = block->blockId;
            } else {
                Engine::Log::WarningF("同一格存在多个地图块资源，grid = ({}, {}), blockId = {}, obj = {}", cell.x, cell.z,
                                      block->blockId, block->gameObject()->name());
            }
        }
        RecycleBlockObject(block->gameObject());
    }
}

// Collects the spawn shapes of one block into two tables: what a shape contains, shared by id, and
// where it sits in this block.
void SceneBlockManager::ReadShapes(Engine::GameObject& block, int blockId) {
    Engine::Transform* shapes = block.transform().Find("Shapes");
    if (!shapes) return;
    std::vector<SceneShapeObj*> nodes;
    shapes->gameObject()->GetComponentsInChildren(nodes, true);
    for (SceneShapeObj* node : nodes) {
        // The first node with an id defines the shape for all blocks; later nodes with that id add
        // only their position.
        if (!sceneShapeInfoDic.contains(node->Id)) {
            SceneShapeInfo info;
            info.Id = node->Id;
            info.FreshInitBySelf = node->FreshInitBySelf;
            for (int i = 0; i < node->transform()->childCount(); ++i) {
                Engine::Vector3 p = node->transform()->GetChild(i)->localPosition();
                // Spawn points are flattened to the ground, whatever height their nodes have.
                p.y = 0.0f;
                info.PosList.push_back(p);
            }
            *info.FreshTimePhaseList = node->ItemFreshTimePhase;
            info.Init();
            sceneShapeInfoDic.emplace(node->Id, std::move(info));
        }
        // The offset is the sum of two local positions: "Shapes" at (5, 0, 0) and a node at (2, 0,
        // 3) give (7, 0, 3). Rotation and scale play no part.
        blockShapePosDic[blockId].try_emplace(node->Id,
                                              shapes->localPosition() + node->transform()->localPosition());
    }
    // The data now lives in the tables, so the pooled block no longer needs these nodes.
    Engine::GameObject::Destroy(shapes->gameObject());
}

// A rule without a template does not count, in line with EnsureStarted, which does not index such
// a rule.
bool SceneBlockManager::IsBorderBlock(int blockId) const {
    for (const SceneBlockConnectRule& rule : boderConnectRules)
        if (rule.blockId == blockId && !rule.templatePath.empty()) return true;
    return false;
}

const SceneBlockConnectRule* SceneBlockManager::NormalRule(int blockId) const {
    auto it = normalConnectRuleDic.find(blockId);
    return it == normalConnectRuleDic.end() ? nullptr : &normalConnectRules[it->second];
}

const SceneBlockConnectRule* SceneBlockManager::BorderRule(int blockId) const {
    auto it = boderConnectRuleDic.find(blockId);
    return it == boderConnectRuleDic.end() ? nullptr : &borderNeighbourRules_[it->second];
}

// Border rules say which blocks may stand beside a border block. This adds the reverse view, so
// that ConnectSceneBlock can start from any neighbour: if border block 9 allows block 3 on its
// right, block 3's entry gets 9 on its left.
void SceneBlockManager::BindBoderConnectRule(const SceneBlockConnectRule& rule) {
    for (GridCell d : kConnectGrids) {
        const std::vector<RandomItem>* allowed = rule.GetDirTypes(d);
        if (!allowed) continue;
        for (const RandomItem& item : *allowed) {
            // A block known only as a border block already has its own rule and gets no reverse
            // entry.
            if (IsBorderBlock(item.id) && !NormalRule(item.id)) continue;
            if (!boderConnectRuleDic.contains(item.id)) {
                const SceneBlockConnectRule* normal = NormalRule(item.id);
                if (!normal) continue;
                // The copy leaves out the normal rule's sides, so it lists only the border blocks
                // bound to it.
                SceneBlockConnectRule copy;
                copy.blockId = normal->blockId;
                copy.templatePath = normal->templatePath;
                copy.weight = normal->weight;
                boderConnectRuleDic[item.id] = borderNeighbourRules_.size();
                borderNeighbourRules_.push_back(std::move(copy));
            }
            // Taken after the push above, which may move the list's elements and would leave an
            // earlier reference dangling.
            SceneBlockConnectRule& target = borderNeighbourRules_[boderConnectRuleDic[item.id]];
            // The opposite of a direct neighbour is again one of the four, so this lookup cannot
            // return null.
            target.GetDirTypes(GridCell{-d.x, -d.z})->push_back({rule.blockId, item.weight});
        }
    }
}

bool SceneBlockManager::CanMoveToGrid(GridCell cell) const {
    if (moveLimitType == MovelimitType::None) return true;
    // MoveAera counts from the starting cell, the other limit from the world's origin. With
    // startGrid.x at 10 and moveLimitMaxX at 3, x = 13 is still inside and 14 is not. Both ends
    // belong to the area, and each side applies only when its Open flag is set.
    const GridCell c = moveLimitType == MovelimitType::MoveAera ? cell - startGrid : cell;
    if (moveLimitMinXOpen && c.x < moveLimitMinX) return false;
    if (moveLimitMaxXOpen && c.x > moveLimitMaxX) return false;
    if (moveLimitMinZOpen && c.z < moveLimitMinZ) return false;
    if (moveLimitMaxZOpen && c.z > moveLimitMaxZ) return false;
    return true;
}

// True for the eight cells around the hero. The hero's own cell counts only when the caller says
// that this is the first block.
bool SceneBlockManager::IsNearHeroGrid(GridCell cell, bool isFirstBlock) const {
    if (cell == currentGrid) return isFirstBlock;
    return std::abs(cell.x - currentGrid.x) <= 1 && std::abs(cell.z - currentGrid.z) <= 1;
}

// Looks below this object first, then in the whole scene, and keeps what it finds. While nothing
// is found the search is repeated on each call and the origin is returned.
Engine::Vector3 SceneBlockManager::GetBornPos() {
    if (!bornPos_) bornPos_ = transform()->Find("BornPos");
    if (!bornPos_)
        if (Engine::GameObject* found = Engine::GameObject::Find("BornPos")) bornPos_ = &found->transform();
    return bornPos_ ? bornPos_->position() : Engine::Vector3::zero();
}

Engine::Transform* SceneBlockManager::sceneMoveBoundPos() {
    if (!sceneMoveBoundPos_) sceneMoveBoundPos_ = transform()->Find("SceneMoveBoundPos");
    if (!sceneMoveBoundPos_)
        if (Engine::GameObject* found = Engine::GameObject::Find("SceneMoveBoundPos"))
            sceneMoveBoundPos_ = &found->transform();
    return sceneMoveBoundPos_;
}

Engine::Vector3 SceneBlockManager::GetSceneMoveBoundPos() {
    Engine::Transform* marker = sceneMoveBoundPos();
    return marker ? marker->position() : Engine::Vector3::zero();
}

// The result points into the map's own storage, so callers copy the entry out before they erase
// from or add to that map.
SceneBlock** SceneBlockManager::Find(CellMap& map, GridCell cell) {
    for (auto& [key, entry] : map)
        if (key == cell) return &entry;
    return nullptr;
}

void SceneBlockManager::Erase(CellMap& map, GridCell cell) {
    std::erase_if(map, [cell](const auto& pair) { return pair.first == cell; });
}

SceneBlock* SceneBlockManager::NewEntry() {
    // Released entries are reused after a reset to defaults. entries_ owns them all through
    // unique_ptr, so the plain pointers in the cell maps stay valid while the list grows.
    if (!freeEntries_.empty()) {
        SceneBlock* entry = freeEntries_.back();
        freeEntries_.pop_back();
        *entry = SceneBlock();
        return entry;
    }
    entries_.push_back(std::make_unique<SceneBlock>());
    return entries_.back().get();
}

void SceneBlockManager::InitCurrentPos(GridCell cell) {
    EnsureStarted();
    inited = true;
    startGrid = cell;
    if (moveLimitType == MovelimitType::GridAera && !CanMoveToGrid(cell))
        Engine::Log::ErrorF("初始化位置不在指定范围内：({}, {})", cell.x, cell.z);
    currentGrid = lastGrid = cell;
    // Zero instead of the current time makes the wait count from the start of the clock, so a map
    // entered later than gridChangeReadyTime is filled at the next Update.
    gridChangeTime = 0.0f;
    moveDir = {0, 0};
    if (keepDefaultScene || recordHistory) {
        std::map<GridCell, int>& layout = recordHistory ? recordHistoryDic : sceneDefualtBlockDic;
        for (auto it = layout.begin(); it != layout.end();) {
            const GridCell d = it->first - cell;
            const bool outside = std::abs(d.x) > XCount || std::abs(d.z) > ZCount;
            // Layout cells outside the window are forgotten, as are border blocks standing where
            // the hero may walk; such a cell inside the window is then chosen anew.
            if (outside || (CanMoveToGrid(it->first) && IsBorderBlock(it->second))) {
                it = layout.erase(it);
                continue;
            }
            SceneBlock* entry = NewEntry();
            entry->grid = it->first;
            // The id is set before any object exists, so ConnectSceneBlock can already match
            // neighbours against this block.
            entry->blockId = it->second;
            loadedBlockDic.emplace_back(it->first, entry);
            ++it;
        }
    }
    // Cells from the layout are queued as well: they have an entry by now but no object yet.
    for (GridCell c : WindowCells(cell, XCount, ZCount)) ReadyLoadGrid(c);
}

void SceneBlockManager::SetCurrentPos(GridCell cell) {
    if (!inited) {
        InitCurrentPos(cell);
        return;
    }
    if (moveLimitType != MovelimitType::None) {
        // The limits are applied relative to this base: with a base x of 10 and moveLimitMaxX at
        // 3, a target x of 15 becomes 13.
        const GridCell base = moveLimitType == MovelimitType::MoveAera ? startGrid : GridCell{};
        const GridCell c = cell - base;
        if (moveLimitMinXOpen && c.x < moveLimitMinX) cell.x = base.x + moveLimitMinX;
        else if (moveLimitMaxXOpen && c.x > moveLimitMaxX) cell.x = base.x + moveLimitMaxX;
        else if (moveLimitMinZOpen && c.z < moveLimitMinZ) cell.z = base.z + moveLimitMinZ;
        else if (moveLimitMaxZOpen && c.z > moveLimitMaxZ) cell.z = base.z + moveLimitMaxZ;
    }
    // Tested after the limits, so pressing against the edge neither queues work nor restarts the
    // wait.
    if (cell == currentGrid) return;
    lastGrid = currentGrid;
    moveDir = cell - currentGrid;
    currentGrid = cell;
    // Each further change restarts the wait, so a hero who keeps crossing cells delays the loading
    // until gridChangeReadyTime passes without a change.
    gridChangeTime = static_cast<float>(Engine::Time::time());
    std::vector<GridCell> loaded;
    for (const auto& [c, entry] : loadedBlockDic) loaded.push_back(c);
    const BlockWindowChange change = ChangeBlockWindow(lastGrid, cell, XCount, ZCount, loaded);
    // The same threshold as in ChangeBlockWindow. After a jump the whole window is queued again
    // below, so the old queue can go. After a single step only new cells are listed, and cells
    // still waiting must stay queued.
    if (moveDir.x * moveDir.x + moveDir.z * moveDir.z >= 4) willLoadBlockDic.clear();
    for (GridCell c : change.unloads) ReadyUnLoadGrid(c);
    for (GridCell c : change.loads) ReadyLoadGrid(c);
}

// One lookup with three modes: Get only reads, GetOrRemove takes the entry out of the loaded
// cells, and the remaining mode returns an entry in any case, making one if needed.
SceneBlock* SceneBlockManager::GetLoadedSceneBlock(GridCell cell, GetItemType type) {
    SceneBlock** loaded = Find(loadedBlockDic, cell);
    if (type == GetItemType::Get) return loaded ? *loaded : nullptr;
    if (type == GetItemType::GetOrRemove) {
        if (!loaded) return nullptr;
        SceneBlock* entry = *loaded;
        Erase(loadedBlockDic, cell);
        // The pending load has to go too, or ApplyPending would later fill an entry that may
        // already serve another cell.
        Erase(willLoadBlockDic, cell);
        return entry;
    }
    if (loaded) {
        Erase(willUnLoadBlockDic, cell);
        return *loaded;
    }
    SceneBlock* entry = nullptr;
    // A cell that was about to be unloaded gets its old entry back with its object, so turning
    // round does not rebuild the block.
    if (SceneBlock** waiting = Find(willUnLoadBlockDic, cell)) {
        entry = *waiting;
        Erase(willUnLoadBlockDic, cell);
    } else {
        entry = NewEntry();
    }
    entry->grid = cell;
    loadedBlockDic.emplace_back(cell, entry);
    return entry;
}

void SceneBlockManager::ReadyLoadGrid(GridCell cell) {
    SceneBlock* entry = GetLoadedSceneBlock(cell, GetItemType::GetOrAdd);
    // Only an entry without an object needs loading. One rescued from the unload queue is simply
    // alive again.
    if (!entry->obj) {
        entry->state = SceneBlockState::WillAdd;
        if (!Find(willLoadBlockDic, cell)) willLoadBlockDic.emplace_back(cell, entry);
    } else {
        entry->state = SceneBlockState::Alive;
        Erase(willLoadBlockDic, cell);
    }
}

void SceneBlockManager::ReadyUnLoadGrid(GridCell cell) {
    SceneBlock* entry = GetLoadedSceneBlock(cell, GetItemType::GetOrRemove);
    if (!entry) return;
    // Nothing was built for this cell, so its entry is released at once instead of waiting for
    // ApplyPending.
    if (!entry->obj) {
        UnLoadSceneBlock(entry);
        return;
    }
    entry->state = SceneBlockState::WillRemove;
    if (!Find(willUnLoadBlockDic, cell)) willUnLoadBlockDic.emplace_back(cell, entry);
}

// Reached both from the hero's walked hook and from Update; the comparison makes the second call
// for the same cell cheap.
void SceneBlockManager::HeroWalked(Engine::Vector3 position) {
    const GridCell cell = Vector3ToGrid(position);
    if (!inited || cell != currentGrid) SetCurrentPos(cell);
}

void SceneBlockManager::Update() {
    if (Engine::GameObject* hero = BattleHero::Get() ? BattleHero::Get()->gameObject() : nullptr)
        HeroWalked(hero->transform().position());
    ApplyPending(static_cast<float>(Engine::Time::time()));
}

void SceneBlockManager::ApplyPending(float now) {
    // A negative time means that nothing is pending. With a ready time of 0.5, a change at 10.0 is
    // carried out at the first call from 10.5 on.
    if (gridChangeTime < 0.0f || now - gridChangeTime < gridChangeReadyTime) return;
    gridChangeTime = -1.0f;
    CellMap unloads;
    unloads.swap(willUnLoadBlockDic);
    // Unloading comes first so that the freed objects are in the pool when the loads below look
    // for blocks.
    for (auto& [cell, entry] : unloads) UnLoadSceneBlock(entry);
    CellMap loads;
    loads.swap(willLoadBlockDic);
    // Loads run one after another, and each block placed here already limits the choice for
    // neighbours that follow in the same batch.
    for (auto& [cell, entry] : loads) {
        if (useConnectRule) {
            ConnectSceneBlock(*entry);
            continue;
        }
        int id = entry->blockId;
        // History takes precedence over the default layout. An id of 0 leaves the choice to
        // LoadSceneBlock.
        if (recordHistory && recordHistoryDic.contains(cell)) id = recordHistoryDic[cell];
        else if (keepDefaultScene && sceneDefualtBlockDic.contains(cell)) id = sceneDefualtBlockDic[cell];
        LoadSceneBlock(*entry, id);
    }
    // The default layout serves only the first batch; from then on cells are chosen by the other
    // means.
    if (keepDefaultScene) {
        keepDefaultScene = false;
        sceneDefualtBlockDic.clear();
    }
}

// Chooses a block that fits its neighbours: known cells keep their block, otherwise the lists that
// the neighbours allow on the facing side are intersected and one candidate is drawn.
void SceneBlockManager::ConnectSceneBlock(SceneBlock& entry) {
    if (recordHistory && recordHistoryDic.contains(entry.grid)) {
        LoadSceneBlock(entry, recordHistoryDic[entry.grid]);
        return;
    }
    if (keepDefaultScene && sceneDefualtBlockDic.contains(entry.grid)) {
        LoadSceneBlock(entry, sceneDefualtBlockDic[entry.grid]);
        return;
    }
    std::vector<RandomItem> candidates;
    std::map<int, int> counts;
    for (GridCell d : kConnectGrids) {
        SceneBlock** neighbour = Find(loadedBlockDic, entry.grid + d);
        // A neighbour still waiting for its block has id 0 and sets no condition.
        if (!neighbour || (*neighbour)->blockId == 0) continue;
        // Neighbours inside the walkable area answer by their normal rule, those outside it by the
        // border list.
        const SceneBlockConnectRule* rule = CanMoveToGrid(entry.grid + d) ? NormalRule((*neighbour)->blockId)
                                                                          : BorderRule((*neighbour)->blockId);
        if (!rule) continue;
        // The side is seen from the neighbour: the one to the right of this cell is asked what it
        // allows on its left.
        const std::vector<RandomItem>* allowed = rule->GetDirTypes(GridCell{-d.x, -d.z});
        if (!allowed) continue;
        if (candidates.empty()) {
            for (const RandomItem& item : *allowed) {
                candidates.push_back(item);
                if (useConnectWeight) ++counts[item.id];
            }
            continue;
        }
        // Walks backwards so that erasing a candidate does not shift those still to be checked.
        for (size_t i = candidates.size(); i-- > 0;) {
            const bool kept = std::any_of(allowed->begin(), allowed->end(),
                                          [&](const RandomItem& a) { return a.id == candidates[i].id; });
            if (kept) {
                if (useConnectWeight) ++counts[candidates[i].id];
            } else {
                candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(i));
            }
        }
    }
    if (candidates.empty()) {
        // No neighbour set a usable condition, so LoadSceneBlock draws from the whole rule list.
        LoadSceneBlock(entry, 0);
        return;
    }
    int index = 0;
    if (useConnectWeight) {
        std::vector<int32_t> weights;
        // The weight comes from the first neighbour that listed the block and is divided by how
        // many allowed it: 30 allowed by three neighbours counts as 10. The division is in whole
        // numbers.
        for (const RandomItem& c : candidates) weights.push_back(c.weight / std::max(1, counts[c.id]));
        index = RandomUtil::WeightRandomIndex(std::span<const int32_t>(weights), true);
    } else {
        index = RandomUtil::Random(0, static_cast<int>(candidates.size()));
    }
    // A negative index from the draw falls back to the first candidate; the list is not empty at
    // this point.
    LoadSceneBlock(entry, candidates[static_cast<size_t>(std::max(0, index))].id);
}

// Puts a block object into the entry's cell. An id of 0 asks for a draw, from the normal rules
// inside the walkable area and from the border rules outside it.
void SceneBlockManager::LoadSceneBlock(SceneBlock& entry, int id) {
    if (id == 0) {
        const bool inside = CanMoveToGrid(entry.grid);
        const std::vector<SceneBlockConnectRule>& rules = inside ? normalConnectRules : boderConnectRules;
        const std::vector<int32_t>& weights = inside ? normalConnectDefualtWeight : boderConnectDefualtWeight;
        if (rules.empty()) return;
        // Weights are used only when there is one for every rule; otherwise a drawn index could
        // point at a different rule than its weight belongs to.
        int index = useConnectWeight && weights.size() == rules.size()
                        ? RandomUtil::WeightRandomIndex(std::span<const int32_t>(weights), true)
                        : RandomUtil::Random(0, static_cast<int>(rules.size()));
        id = rules[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(rules.size()) - 1))].blockId;
    }
    Engine::GameObject* object = TakeBlockObject(id);
    // Without an object the entry keeps its state, no history is written and the cell stays empty.
    if (!object) return;
    // The first block of a cell is remembered, so the same one appears when the hero returns.
    if (recordHistory && !recordHistoryDic.contains(entry.grid)) recordHistoryDic[entry.grid] = id;
    entry.obj = object;
    entry.blockId = id;
    entry.state = SceneBlockState::Alive;
    object->transform().setPosition(GridToVector3(entry.grid));
    object->setName(std::to_string(entry.grid.x) + "_" + std::to_string(entry.grid.z));
    SceneFreshController::Instance().AddSceneBlock(entry);
}

void SceneBlockManager::UnLoadSceneBlock(SceneBlock* entry) {
    // The refresh controller is told while the entry still holds its object and id, both of which
    // are cleared below.
    SceneFreshController::Instance().RemoveSceneBlock(*entry);
    if (entry->obj) RecycleBlockObject(entry->obj);
    entry->obj = nullptr;
    entry->blockId = 0;
    entry->state = SceneBlockState::Die;
    freeEntries_.push_back(entry);
}

Engine::GameObject* SceneBlockManager::TakeBlockObject(int blockId) {
    // Searches from the most recently recycled block back and takes the first with the wanted id.
    for (auto it = blockPool_.rbegin(); it != blockPool_.rend(); ++it) {
        auto* block = (*it)->GetComponent<SceneBlockObj>();
        if (!block || block->blockId != blockId) continue;
        Engine::GameObject* object = *it;
        // A reverse iterator's base lies one element further on, so the next one's base is exactly
        // the element found. The object was copied out beforehand because this ends the iterator's
        // validity.
        blockPool_.erase(std::next(it).base());
        block->IsRecycled = false;
        object->transform().setPosition(object->transform().position() - Engine::Vector3{0.0f, kRecycleLift, 0.0f});
        return object;
    }
    const SceneBlockConnectRule* rule = IsBorderBlock(blockId) ? BorderRule(blockId) : NormalRule(blockId);
    if (!rule) return nullptr;
    std::string error;
    Engine::GameObject* object = Engine::ObjectTemplate::InstantiateAsset(rule->templatePath, transform(), &error);
    if (!object) {
        Engine::Log::ErrorF("Cannot load the block {}: {}", rule->templatePath, error);
        return nullptr;
    }
    // Shape data was gathered from the placed blocks in EnsureStarted, so the nodes of a new copy
    // are not needed.
    if (Engine::Transform* shapes = object->transform().Find("Shapes")) Engine::GameObject::Destroy(shapes->gameObject());
    // The component carries the id that the pool search compares; without it RecycleBlockObject
    // would ignore the object.
    if (!object->GetComponent<SceneBlockObj>()) object->AddComponent<SceneBlockObj>()->blockId = blockId;
    return object;
}

void SceneBlockManager::RecycleBlockObject(Engine::GameObject* object) {
    auto* block = object->GetComponent<SceneBlockObj>();
    // The flag keeps an object from being lifted twice and from entering the pool twice.
    if (!block || block->IsRecycled) return;
    block->IsRecycled = true;
    object->transform().setPosition(object->transform().position() + Engine::Vector3{0.0f, kRecycleLift, 0.0f});
    blockPool_.push_back(object);
}

void SceneBlockManager::OnDestroy() {
    blockPool_.clear();
    // Only the current manager withdraws itself, so a newer one that has already taken over stays
    // registered.
    if (Instance == this) Instance = nullptr;
}

const SceneShapeInfo* SceneBlockManager::GetSceneShapeInfo(int sceneShapeId) const {
    auto it = sceneShapeInfoDic.find(sceneShapeId);
    return it == sceneShapeInfoDic.end() ? nullptr : &it->second;
}

// Returns a block's shapes with their offsets as a new map owned by the caller. It is null for an
// unknown block and, with justSceneItemFresh, also when none of the shapes has a refresh phase.
std::unique_ptr<std::map<int, Engine::Vector3>> SceneBlockManager::GetGridShapePosInfos(int blockId,
                                                                                    bool justSceneItemFresh) const {
    auto it = blockShapePosDic.find(blockId);
    if (it == blockShapePosDic.end()) return nullptr;
    auto result = std::make_unique<std::map<int, Engine::Vector3>>();
    for (const auto& [shapeId, pos] : it->second) {
        const SceneShapeInfo* shape = GetSceneShapeInfo(shapeId);
        if (justSceneItemFresh && (!shape || shape->FreshTimePhaseList->empty())) continue;
        (*result)[shapeId] = pos;
    }
    if (justSceneItemFresh && result->empty()) return nullptr;
    return result;
}

// An unknown block or shape gives zero, which cannot be told apart from a shape placed at the
// block's origin.
Engine::Vector3 SceneBlockManager::GetGridShapeLocalPos(int blockId, int sceneShapeId) const {
    auto it = blockShapePosDic.find(blockId);
    if (it == blockShapePosDic.end()) return Engine::Vector3::zero();
    auto shape = it->second.find(sceneShapeId);
    return shape == it->second.end() ? Engine::Vector3::zero() : shape->second;
}

} // namespace Kestrune
