/*
 * Clicks at computed points on one line of rich text and checks which link, if any, reaches the
 * simulated in-app browser. The fixture lays the message out on a canvas beside a
 * CustomLinkHandler, and EndOf turns an opening part of the message into an x coordinate that
 * Click presses and releases. The browser service's list of opened pages is the result the tests
 * read.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/platform/Sdk.h"
#include "engine/platform/SimulatedInAppBrowser.h"
#include "engine/runtime/Engine.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "framework/startup/CustomLinkHandler.h"
#include "tests/engine/ui/UiTestSupport.h"

using framework::CustomLinkHandler;

namespace {

// Ends right after the opening link tag, so EndOf(prefix) is the x where the link's visible text
// begins.
const std::string prefix = "Read the <link=\"https://example.com/terms\">";
const std::string message = prefix + "terms</link> or <link=\"\">nothing</link>";

class CustomLinkHandlerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::RectTransform& rect =
            engine::uitest::MakeRect(canvas.GetTransform(), "Consent", left, bottom, 1000, 100);
        text = &rect.GetGameObject().AddComponent<engine::Text>();
        text->SetFontSize(fontSize);
        text->SetText(message);
        rect.GetGameObject().AddComponent<CustomLinkHandler>();
        engine.RunFrames(1);
        // EndOf measures widths along a single line, so a wrapped message would make its x values
        // meaningless; a failure here skips the test body.
        ASSERT_EQ(text->LineCount(), 1);
    }

    // Where the text's own layout puts the end of this opening part of the message (first line).
    float EndOf(const std::string& start) {
        // The measuring text sits at y 0 to 100, well below the clicked one at 500 to 600, and
        // needs the same font size for its width to carry over.
        engine::RectTransform& rect =
            engine::uitest::MakeRect(canvas.GetTransform(), "Measure", 0, 0, 1000, 100);
        auto& measure = rect.GetGameObject().AddComponent<engine::Text>();
        measure.SetFontSize(fontSize);
        measure.SetText(start);
        return left + measure.PreferredWidth();
    }

    void Click(float x) {
        const glm::vec2 point(x, bottom + 100 - text->LineHeight() / 2);
        engine::EventSystem::Current().PointerDown(0, point);
        engine::EventSystem::Current().PointerUp(0, point);
    }

    const auto& Opened() { return engine::Sdk::SimulatedInAppBrowserService().OpenedPages(); }

    static constexpr int fontSize = 16;
    static constexpr float left = 100;
    static constexpr float bottom = 500;
    // Declared before canvas because members initialise in declaration order and MakeCanvas runs
    // in the next initialiser.
    engine::Engine engine;
    engine::Canvas& canvas = engine::uitest::MakeCanvas();
    engine::Text* text = nullptr;
};

TEST_F(CustomLinkHandlerTest, AClickOnALinkOpensItsIdInTheInAppBrowserTitledWithTheProductName) {
    const float start = EndOf(prefix);
    const float end = EndOf(prefix + "terms");
    Click((start + end) / 2);

    ASSERT_EQ(Opened().size(), 1u);
    EXPECT_EQ(Opened()[0].url, "https://example.com/terms");
    EXPECT_EQ(Opened()[0].options.pageTitle, "Casework");
    EXPECT_EQ(Opened()[0].options.backButtonText, "");
    EXPECT_FALSE(Opened()[0].options.hidesTopBar);
    EXPECT_FALSE(Opened()[0].options.hidesHistoryButtons);
}

TEST_F(CustomLinkHandlerTest, AClickBesideEveryLinkOrOnALinkWithoutIdOpensNothing) {
    const float nothingStart = EndOf(prefix + "terms</link> or <link=\"\">");
    const float nothingEnd = EndOf(prefix + "terms</link> or <link=\"\">nothing");
    const float points[] = {
        left + 5,                             // on "Read"
        EndOf(prefix + "terms</link> o") - 2, // between the links
        (nothingStart + nothingEnd) / 2,      // the link with an empty id
        EndOf(message) + 50,                  // past the end of the line, still on the text's rectangle
    };
    for (float x : points)
        Click(x);
    EXPECT_TRUE(Opened().empty());
}

} // namespace
