/*
 * Checks when screenshots are taken, where they are written and how long a view host stays tied to
 * its engine. The recorder tests ask Due for a time and call Take when it agrees, with no engine
 * frames involved. The host tests run a real engine without a window and look at the PNG files
 * left in a temporary folder; they skip themselves where no headless OpenGL is to be had.
 */
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/Picture.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/view/ScreenshotRecorder.h"
#include "engine/view/ViewHost.h"
#include "support/TempFolder.h"

using namespace engine;

TEST(ScreenshotRecorder, FirstFrameThenEachIntervalSkippingTimesALongFramePassedOver) {
    engine::testing::TempFolder folder;
    ScreenshotRecorder recorder(folder.path / "shots", 0.5);
    const Picture picture(4, 4);
    int taken = 0;
    // Due times are multiples of the interval, not counted from the last shot: after the one at
    // 1.9 the next is due at 2.0, not at 2.4.
    for (double t : {0.016, 0.3, 0.5, 0.51, 1.9, 2.0, 2.2}) {
        if (!recorder.Due(t)) continue;
        ASSERT_TRUE(recorder.Take(picture, t));
        ++taken;
    }
    EXPECT_EQ(taken, 4); // 0.016, 0.5, 1.9 (for 1.0 and 1.5), 2.0
    EXPECT_TRUE(std::filesystem::exists(folder.path / "shots/shot-0001.png"));
    EXPECT_TRUE(std::filesystem::exists(folder.path / "shots/shot-0004.png"));
    EXPECT_FALSE(std::filesystem::exists(folder.path / "shots/shot-0005.png"));
}

TEST(ScreenshotRecorder, AFolderThatCannotBeMadeWritesNothing) {
    engine::testing::TempFolder folder;
    // A plain file now stands where a parent folder would be needed, so "file/shots" cannot be
    // created. The temporary stream closes the file at the end of this statement.
    std::ofstream(folder.path / "file") << "in the way";
    Engine engine;
    ScreenshotRecorder recorder(folder.path / "file" / "shots", 1.0);
    EXPECT_FALSE(recorder.Due(0.0));
    EXPECT_FALSE(recorder.Take(Picture(2, 2), 0.0));
    EXPECT_EQ(recorder.Count(), 0);
}

TEST(ViewHost, HeadlessRunWritesScreenshotsOfTheFramesInGameTime) {
    engine::testing::TempFolder folder;
    Engine engine;
    Application::SetScreen(32, 48, 200.0f);
    auto& camera = GameObject::Create("Camera").AddComponent<Camera>();
    camera.SetClearFlags(CameraClearFlags::SolidColor);
    camera.SetBackgroundColor(Color(1, 0, 0, 1));
    auto view = ViewHost::Start(engine, {false, folder.path, 1.0});
    if (!view) GTEST_SKIP() << "no headless OpenGL";
    EXPECT_FALSE(view->Windowed());
    engine.RunFor(2.0);
    // One shot each for the first frame, 1 s and 2 s.
    EXPECT_EQ(view->ScreenshotCount(), 3);
    auto shot = Picture::ReadPng(folder.path / "shot-0003.png");
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->width, 32);
    EXPECT_EQ(shot->height, 48);
    EXPECT_EQ(shot->At(5, 5)[0], 255);
    EXPECT_EQ(shot->At(5, 5)[1], 0);
}

// The render hook goes with the host: frames after it is gone neither draw nor touch it, and a host
// that outlives its engine goes quietly.
TEST(ViewHost, ItsRenderHookEndsWithIt) {
    engine::testing::TempFolder folder;
    auto shots = [&] {
        return std::distance(std::filesystem::directory_iterator(folder.path),
                             std::filesystem::directory_iterator());
    };
    // Lives outside the block so that this host is still there when the engine in the block is
    // destroyed.
    std::unique_ptr<ViewHost> outliving;
    {
        Engine engine;
        Application::SetScreen(8, 8, 200.0f);
        GameObject::Create("Camera").AddComponent<Camera>();
        auto view = ViewHost::Start(engine, {false, folder.path, 1.0});
        if (!view) GTEST_SKIP() << "no headless OpenGL";
        engine.RunFor(1.0);
        EXPECT_EQ(shots(), 2);
        view.reset();
        // Two more seconds would add shots at the 1 s interval if the hook were still in place.
        engine.RunFor(2.0);
        EXPECT_EQ(shots(), 2);
        outliving = ViewHost::Start(engine, {false, {}, 1.0});
        ASSERT_TRUE(outliving);
        engine.RunFrame();
    }
    outliving.reset();
    // A new engine must be able to run frames with nothing left over from the old host.
    Engine next;
    next.RunFrames(3);
}
