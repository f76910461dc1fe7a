/*
 * Checks that replacing an object's plain transform with a RectTransform also updates what earlier
 * components see. The object, the component and the rectangle itself must all return the new
 * transform.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

using namespace engine;

namespace {
class Early : public Behaviour {};
} // namespace

TEST(RectTransformSwap, ComponentsAddedBeforeTheSwapSeeTheRectTransform) {
    Engine engine;
    auto& go = GameObject::Create("ui");
    auto& early = go.AddComponent<Early>();
    RectTransform& rect = go.EnsureRectTransform();
    EXPECT_EQ(&early.GetTransform(), &rect);
    EXPECT_EQ(&rect.GetTransform(), &rect);
    EXPECT_EQ(&go.GetTransform(), &rect);
}
