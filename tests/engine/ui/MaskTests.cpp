/*
 * Checks how a mask limits both pointer hits and visibility of the images below it. The first test
 * casts rays at fixed screen points while switching the mask, its graphic and the picture's
 * maskable flag; the second asks Mask::IsShown directly. Neither runs a frame, so changes must
 * take effect at once.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"

using namespace engine;
using namespace engine::uitest;

TEST(MaskTest, MaskedImagesTakeThePointerOnlyInsideTheirMasks) {
    Engine engine;
    Canvas& canvas = MakeCanvas();
    Image& frame = MakeImage(canvas.GetTransform(), "Frame", 100, 100, 200, 200);
    // With the frame out of the raycast, a hit can only name the picture, and a miss gives an
    // empty name.
    frame.SetRaycastTarget(false);
    Mask& mask = frame.GetGameObject().AddComponent<Mask>();
    // Offsets count from the frame's corner, so the picture covers (50, 50) to (350, 350) and
    // sticks out 50 units around the frame.
    Image& picture = MakeImage(frame.GetTransform(), "Picture", -50, -50, 300, 300);
    Image& inner = MakeImage(picture.GetTransform(), "Inner", 0, 0, 100, 100);
    // This image covers (50, 50) to (150, 150) and would otherwise compete for the first two
    // points.
    inner.SetRaycastTarget(false);

    auto hit = [](glm::vec2 p) {
        auto hits = EventSystem::Current().RaycastAll(p);
        return hits.empty() ? std::string() : hits.front().gameObject->Name();
    };
    EXPECT_EQ(hit({150, 150}), "Picture");
    EXPECT_EQ(hit({100, 100}), "Picture"); // the mask's edge is inside
    EXPECT_EQ(hit({75, 150}), "");         // on the picture, outside the mask
    EXPECT_EQ(Mask::MasksOf(picture), (std::vector<Mask*>{&mask}));
    EXPECT_EQ(Mask::MasksOf(inner), (std::vector<Mask*>{&mask}));
    EXPECT_TRUE(Mask::MasksOf(frame).empty()); // its own shape

    picture.SetMaskable(false);
    EXPECT_EQ(hit({75, 150}), "Picture");
    // Each switch is restored before the next is tried, so one cause at a time lets the point
    // through.
    picture.SetMaskable(true);
    mask.SetEnabled(false);
    EXPECT_EQ(hit({75, 150}), "Picture");
    mask.SetEnabled(true);
    frame.SetEnabled(false); // a mask without its graphic clips nothing
    EXPECT_EQ(hit({75, 150}), "Picture");
}

TEST(MaskTest, WhatMasksLeaveShown) {
    Engine engine;
    Canvas& canvas = MakeCanvas();
    Image& frame = MakeImage(canvas.GetTransform(), "Frame", 100, 100, 200, 200);
    Mask& mask = frame.GetGameObject().AddComponent<Mask>();
    Image& inside = MakeImage(frame.GetTransform(), "Inside", 10, 10, 20, 20);
    // It starts at x = 350, past the frame's right edge at 300.
    Image& outside = MakeImage(frame.GetTransform(), "Outside", 250, 0, 20, 20);
    EXPECT_TRUE(Mask::IsShown(frame));
    EXPECT_TRUE(Mask::IsShown(inside));
    EXPECT_FALSE(Mask::IsShown(outside));
    mask.SetShowMaskGraphic(false);
    EXPECT_FALSE(Mask::IsShown(frame));
    EXPECT_TRUE(Mask::IsShown(inside)); // a hidden mask graphic still clips
    EXPECT_FALSE(Mask::IsShown(outside));
}
