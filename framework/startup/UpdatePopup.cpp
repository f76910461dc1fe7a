/*
 * Fills the update message and opens the store page. Init needs the settings given to Construct;
 * from them it builds the store address for each platform and completes the text, and UpdateApp
 * later opens the address for the running platform.
 */
#include "framework/startup/UpdatePopup.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/platform/IInAppBrowser.h"
#include "engine/platform/Sdk.h"
#include "engine/ui/Text.h"
#include "framework/settings/ZuvoFrameworkSettings.h"

namespace framework {

void UpdatePopup::Construct(ZuvoFrameworkSettings& value) {
    settings = &value;
}

void UpdatePopup::Init() {
    ZuvoFrameworkSettings* s = settings.Get();
    if (!s) {
        // Shown outside a container that binds the settings: there is no store id or version to offer.
        engine::Log::Error("UpdatePopup has no framework settings", this);
        return;
    }
    // The App Store address ends in the configured store id, the Google Play one in the
    // application's own identifier.
    storeUrl = ZuvoPlatformSpecificString(AppStorePage + s->AppleStoreId,
                                          GooglePlayPage + engine::Application::Identifier());
    // The label's current text serves as the format and is overwritten by the result, so the
    // placeholders are used up by this call.
    if (engine::Text* text = content.Get())
        text->SetText(FillFormat(text->GetText(), engine::Application::ProductName(), s->LatestAppVersion(),
                                 storeText.Value()));
}

void UpdatePopup::UpdateApp() {
    engine::Sdk::InAppBrowser().OpenUrl(storeUrl.Value());
}

std::string UpdatePopup::FillFormat(std::string_view format, const std::string& first,
                                    const std::string& second, const std::string& third) {
    return FillPlaces(format, {first, second, third});
}

} // namespace framework
