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
    storeUrl = ZuvoPlatformSpecificString(AppStorePage + s->AppleStoreId,
                                          GooglePlayPage + engine::Application::Identifier());
    if (engine::Text* text = content.Get())
        text->SetText(FillFormat(text->GetText(), engine::Application::ProductName(), s->LatestAppVersion(),
                                 storeText.Value()));
}

void UpdatePopup::UpdateApp() {
    engine::Sdk::InAppBrowser().OpenUrl(storeUrl.Value());
}

std::string UpdatePopup::FillFormat(std::string_view format, const std::string& first,
                                    const std::string& second, const std::string& third) {
    const std::string* values[] = {&first, &second, &third};
    std::string out;
    out.reserve(format.size() + first.size() + second.size() + third.size());
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '{' && i + 2 < format.size() && format[i + 2] == '}' && format[i + 1] >= '0' &&
            format[i + 1] <= '2') {
            out += *values[format[i + 1] - '0'];
            i += 2;
        } else {
            out += format[i];
        }
    }
    return out;
}

} // namespace framework
