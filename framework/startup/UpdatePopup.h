#pragma once

#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/di/InjectableBehaviour.h"
#include "framework/popups/ZuvoPopup.h"
#include "framework/startup/ZuvoPlatformValues.h"

namespace engine {
class Text;
}

namespace framework {

class ZuvoFrameworkSettings;

// The forced-update popup the start-up shows when the configured latest version is newer than the
// running one: a message naming the product, the latest version and the store, and a button that opens
// the running platform's store page.
class UpdatePopup : public engine::InjectableBehaviour<UpdatePopup, ZuvoPopup> {
public:
    static constexpr const char* AppStorePage = "https://apps.apple.com/us/app/id";
    static constexpr const char* GooglePlayPage = "https://play.google.com/store/apps/details?id=";

    // The settings the run is bound to (the copy remote configuration overwrote), from the popup's
    // container.
    void Construct(ZuvoFrameworkSettings& settings);

    // Bound to the popup's button: the store page in the in-app browser, default display options.
    void UpdateApp();

    const ZuvoPlatformSpecificString& StoreUrl() const { return storeUrl; }

    // "{0}", "{1}" and "{2}" replaced by the three values in one pass, every other character kept as it
    // is, so an editor text with a stray brace cannot fail.
    static std::string FillFormat(std::string_view format, const std::string& first,
                                  const std::string& second, const std::string& third);

    // View: the message, whose editor text is the format {0} product name, {1} latest version, {2} store
    // text.
    engine::Ref<engine::Text> content;
    // Data: the store's display text per platform.
    ZuvoPlatformSpecificString storeText;

protected:
    void Init() override;

private:
    engine::Ref<ZuvoFrameworkSettings> settings;
    ZuvoPlatformSpecificString storeUrl;
};

} // namespace framework
