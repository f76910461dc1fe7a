#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class ICanvasCamera;
class Text;
} // namespace engine

namespace framework {

// A link inside a UI text, written <link="id">text</link>: its identifier and the code points of its text
// [start, end) in the text as written.
struct TextLink {
    std::string id;
    size_t start = 0;
    size_t end = 0;
};

// Opens the link clicked in the UI text on the same object in the in-app browser, titled with the
// product name. The engine's text draws its string as written (markup included) and has no link hit
// test, so links are found here: the characters of a link's text are its hit area.
class CustomLinkHandler : public engine::Behaviour, public engine::IPointerClickHandler {
public:
    void Awake() override;
    void OnPointerClick(engine::PointerEventData& eventData) override;

    // Every link of the text, in order. An opening tag without a closing one runs to the end of the text.
    static std::vector<TextLink> FindLinks(std::string_view text);
    // The index (into FindLinks of its text) of the link under the screen point, -1 when none. The point
    // is mapped through the camera (null for screen-space canvases).
    static int FindIntersectingLink(const engine::Text& text, const glm::vec2& screenPoint,
                                    const engine::ICanvasCamera* camera);

private:
    engine::Ref<engine::Text> linkText;
};

} // namespace framework
