/*
 * Checks that the event system component enabled last is the current one and that its drag
 * threshold is the one in force for pointer routing. Disabling or destroying it hands control back
 * to the component enabled before it, together with that component's own settings.
 */
#include <gtest/gtest.h>

#include "engine/runtime/Engine.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventSystemComponent.h"

using namespace engine;

TEST(EventSystemComponentTest, TheOneEnabledLastDrivesTheRouting) {
    Engine engine;
    EXPECT_EQ(EventSystemComponent::Current(), nullptr);
    auto& first = GameObject::Create("First").AddComponent<EventSystemComponent>();
    first.SetPixelDragThreshold(12);
    EXPECT_EQ(EventSystem::Current().PixelDragThreshold(), 12);
    auto& second = GameObject::Create("Second").AddComponent<EventSystemComponent>();
    EXPECT_EQ(EventSystemComponent::Current(), &second);
    EXPECT_EQ(EventSystem::Current().PixelDragThreshold(), 10);
    first.SetPixelDragThreshold(30); // not current: kept for when it is
    EXPECT_EQ(EventSystem::Current().PixelDragThreshold(), 10);
    second.SetEnabled(false);
    EXPECT_EQ(EventSystemComponent::Current(), &first);
    EXPECT_EQ(EventSystem::Current().PixelDragThreshold(), 30);
    // Enabling it again makes it current once more, so its destruction has to hand over to the
    // first.
    second.SetEnabled(true);
    DestroyImmediate(second.GetGameObject());
    EXPECT_EQ(EventSystemComponent::Current(), &first);
    EXPECT_EQ(EventSystem::Current().PixelDragThreshold(), 30);
    // Negative thresholds are clamped to 0.
    first.SetPixelDragThreshold(-4);
    EXPECT_EQ(first.PixelDragThreshold(), 0);
}
