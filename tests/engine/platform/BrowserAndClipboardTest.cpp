/*
 * Checks which user-facing device services count as outside calls. Pages opened in either browser
 * are kept by their own simulation and also land in one shared, ordered record, while clipboard
 * text changes only the clipboard. The clipboard is also written from a second thread.
 */
#include <string>
#include <thread>

#include "SdkFixture.h"
#include "engine/platform/IClipboard.h"
#include "engine/platform/SimulatedInAppBrowser.h"
#include "engine/platform/SimulatedSystemBrowser.h"

using namespace engine;

namespace {

class BrowserAndClipboardTest : public SdkFixture {};

TEST_F(BrowserAndClipboardTest, OpenedPagesAreRecordedAndLeaveTheDeviceRecord) {
    BrowserDisplayOptions options;
    options.pageTitle = "Casework";
    Sdk::InAppBrowser().OpenUrl("https://example.com/terms", options);
    Sdk::SystemBrowser().OpenUrl("https://example.com/privacy");

    auto& inApp = Sdk::SimulatedInAppBrowserService().OpenedPages();
    ASSERT_EQ(inApp.size(), 1u);
    EXPECT_EQ(inApp[0].url, "https://example.com/terms");
    EXPECT_EQ(inApp[0].options.pageTitle, "Casework");
    EXPECT_EQ(Sdk::SimulatedSystemBrowserService().OpenedUrls(),
              std::vector<std::string>{"https://example.com/privacy"});

    // Both browsers write to this one record, so the indexes below follow the order of the calls:
    // in-app first, then system.
    auto all = OutsideCalls::All();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].sdk, "inAppBrowser");
    EXPECT_EQ(all[0].args["pageTitle"], "Casework");
    EXPECT_EQ(all[1].sdk, "systemBrowser");
    EXPECT_EQ(all[1].args["url"], "https://example.com/privacy");
}

TEST_F(BrowserAndClipboardTest, ClipboardTakesTextFromAnotherThread) {
    IClipboard& clipboard = Sdk::Clipboard(); // reached on the main thread, used from another
    EXPECT_EQ(clipboard.GetText(), "");
    std::thread other([&clipboard] { clipboard.SetText("copied off the main thread"); });
    // The reference is obtained beforehand, so only `SetText` runs off the main thread; the join
    // makes the later read well ordered.
    other.join();
    EXPECT_EQ(clipboard.GetText(), "copied off the main thread");
    EXPECT_TRUE(OutsideCalls::All().empty()); // the clipboard stays on the device
}

} // namespace
