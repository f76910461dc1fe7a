/*
 * Turns a click on a link inside a text into a page opened in the in-app browser. Awake looks up
 * the text once, and each click is tested against that text's links, using the link's id as the
 * address.
 */
#include "framework/startup/CustomLinkHandler.h"

#include "engine/core/Application.h"
#include "engine/platform/IInAppBrowser.h"
#include "engine/platform/Sdk.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"

namespace framework {

void CustomLinkHandler::Awake() {
    linkText = GetGameObject().GetComponent<engine::Text>();
}

void CustomLinkHandler::OnPointerClick(engine::PointerEventData& eventData) {
    engine::Text* text = linkText.Get();
    if (!text) return;
    // The click's position is where the mouse or the finger was released.
    const engine::Canvas* canvas = text->GetCanvas();
    // The hit test gets a null camera when the text has no canvas.
    const engine::ICanvasCamera* camera = canvas ? canvas->RootCanvas().WorldCamera() : nullptr;
    const int index = text->FindIntersectingLink(eventData.position, camera);
    // A negative index means no link was hit, so this must come before the cast to size_t.
    if (index < 0) return;
    const std::string id = text->Links()[static_cast<size_t>(index)].id;
    if (id.empty()) return;
    engine::BrowserDisplayOptions options;
    options.pageTitle = engine::Application::ProductName();
    engine::Sdk::InAppBrowser().OpenUrl(id, options);
}

} // namespace framework
