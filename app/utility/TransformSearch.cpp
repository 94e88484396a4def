/*
 * Searches a transform subtree by recursion, trying Find before descending, so a direct child wins
 * even over a match deeper inside an earlier sibling.
 */
#include "app/utility/TransformSearch.h"

namespace Kestrune {

Engine::Transform* GetTransformInChild(const Engine::Transform* parent, std::string_view name) {
    if (!parent) return nullptr;
    if (Engine::Transform* direct = parent->Find(name)) return direct;
    for (int i = 0; i < parent->childCount(); ++i)
        if (Engine::Transform* found = GetTransformInChild(parent->GetChild(i), name)) return found;
    return nullptr;
}

} // namespace Kestrune
