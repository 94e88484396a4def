/*
 * Checks the order in which a search by name or path goes through a small tree, built step by step
 * so that each new child changes what should be found.
 */
#include <gtest/gtest.h>

#include "app/utility/TransformSearch.h"
#include "platform/engine/scene/GameObject.h"
#include "platform/engine/scene/World.h"

using namespace Engine;
using Kestrune::GetTransformInChild;

namespace {

Transform* Child(Transform* parent, const char* name) { return &GameObject::Create(name, parent)->transform(); }

} // namespace

TEST(TransformSearchTest, DirectChildrenWinThenEarlierSubtrees) {
    Transform* root = &GameObject::Create("root")->transform();
    Transform* first = Child(root, "First");
    Transform* second = Child(root, "Second");
    // This one lies a level deeper than the match under Second but is found first: the search
    // finishes one subtree before the next.
    Transform* underFirst = Child(Child(first, "Deep"), "Text_Name");
    Child(second, "Text_Name");
    EXPECT_EQ(GetTransformInChild(root, "Text_Name"), underFirst);

    // Created last, yet it wins, because direct children are checked before any subtree.
    Transform* direct = Child(root, "Text_Name");
    EXPECT_EQ(GetTransformInChild(root, "Text_Name"), direct);
    // The search starts below the root, so the root's own name is not found.
    EXPECT_EQ(GetTransformInChild(root, "root"), nullptr);
    // Deep is not a child of root; the path is also tried from within the subtrees.
    EXPECT_EQ(GetTransformInChild(root, "Deep/Text_Name"), underFirst);
    EXPECT_EQ(GetTransformInChild(root, "Missing"), nullptr);
    World::Reset();
}
