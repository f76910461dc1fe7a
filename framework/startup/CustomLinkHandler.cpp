#include "framework/startup/CustomLinkHandler.h"

#include "engine/core/Application.h"
#include "engine/platform/IInAppBrowser.h"
#include "engine/platform/Sdk.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextGenerator.h"
#include "engine/ui/Utf8.h"

namespace framework {

namespace {

constexpr std::u32string_view openTag = U"<link=";
constexpr std::u32string_view closeTag = U"</link>";

// The identifier of an opening tag's value: "id", 'id' or id.
std::u32string_view TagValue(std::u32string_view value) {
    if (value.size() >= 2 && (value.front() == U'"' || value.front() == U'\'') &&
        value.back() == value.front())
        return value.substr(1, value.size() - 2);
    return value;
}

struct CodePointLink {
    std::u32string id;
    size_t start;
    size_t end;
};

std::vector<CodePointLink> Links(std::u32string_view text) {
    std::vector<CodePointLink> links;
    size_t at = 0;
    while ((at = text.find(openTag, at)) != std::u32string_view::npos) {
        size_t valueStart = at + openTag.size();
        size_t tagEnd = text.find(U'>', valueStart);
        if (tagEnd == std::u32string_view::npos) break;
        size_t close = text.find(closeTag, tagEnd + 1);
        size_t end = close == std::u32string_view::npos ? text.size() : close;
        links.push_back(
            {std::u32string(TagValue(text.substr(valueStart, tagEnd - valueStart))), tagEnd + 1, end});
        at = close == std::u32string_view::npos ? text.size() : close + closeTag.size();
    }
    return links;
}

// The code point under a local point of the text's rectangle, laid out as the text lays itself out;
// npos when the point is on no character.
size_t CharacterAt(const engine::Text& text, const std::u32string& codePoints, const glm::vec2& local) {
    const engine::Rect rect = engine::RectTransform::Of(text).GetRect();
    engine::TextGenerationSettings settings;
    settings.font = &text.GetFont();
    settings.fontSize = static_cast<float>(text.FontSize());
    settings.characterSpacingEm = text.CharacterSpacing() / 100.0f;
    settings.lineSpacing = text.LineSpacing();
    settings.wrap = text.HorizontalOverflow() == engine::HorizontalWrapMode::Wrap;
    settings.wrapWidth = settings.wrap ? rect.width : 0.0f;
    const std::vector<engine::TextLine> lines = engine::TextGenerator::Layout(codePoints, settings);
    if (lines.empty()) return std::u32string::npos;

    const float lineHeight = engine::TextGenerator::LineHeight(settings);
    const float blockHeight = engine::TextGenerator::Height(lines.size(), settings);
    const float blockTop =
        rect.YMax() - (rect.height - blockHeight) * engine::VerticalAlignmentFromTop(text.Alignment());
    const float gap = settings.characterSpacingEm * settings.fontSize;
    engine::FontLibrary& fonts = engine::FontLibrary::Current();

    for (size_t i = 0; i < lines.size(); ++i) {
        const float top = blockTop - static_cast<float>(i) * settings.lineSpacing * lineHeight;
        if (local.y > top || local.y < top - lineHeight) continue;
        const engine::TextLine& line = lines[i];
        float x = rect.XMin() + (rect.width - line.width) * engine::HorizontalAlignment(text.Alignment());
        for (size_t c = line.start; c < line.end; ++c) {
            const char32_t cp = codePoints[c];
            const float advance = cp < 0x20 ? 0.0f : fonts.AdvanceEm(*settings.font, cp) * settings.fontSize;
            if (advance > 0.0f && local.x >= x && local.x <= x + advance) return c;
            x += advance + gap;
        }
    }
    return std::u32string::npos;
}

} // namespace

void CustomLinkHandler::Awake() {
    linkText = GetGameObject().GetComponent<engine::Text>();
}

std::vector<TextLink> CustomLinkHandler::FindLinks(std::string_view text) {
    std::vector<TextLink> out;
    for (auto& link : Links(engine::Utf8::Decode(text)))
        out.push_back({engine::Utf8::Encode(link.id), link.start, link.end});
    return out;
}

int CustomLinkHandler::FindIntersectingLink(const engine::Text& text, const glm::vec2& screenPoint,
                                            const engine::ICanvasCamera* camera) {
    glm::vec2 local;
    if (!engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(engine::RectTransform::Of(text),
                                                                          screenPoint, camera, local))
        return -1;
    const std::u32string codePoints = engine::Utf8::Decode(text.GetText());
    const std::vector<CodePointLink> links = Links(codePoints);
    if (links.empty()) return -1;
    const size_t hit = CharacterAt(text, codePoints, local);
    if (hit == std::u32string::npos) return -1;
    for (size_t i = 0; i < links.size(); ++i)
        if (hit >= links[i].start && hit < links[i].end) return static_cast<int>(i);
    return -1;
}

void CustomLinkHandler::OnPointerClick(engine::PointerEventData& eventData) {
    engine::Text* text = linkText.Get();
    if (!text) return;
    // The click's position is where the mouse or the finger was released.
    const engine::Canvas* canvas = text->GetCanvas();
    const engine::ICanvasCamera* camera = canvas ? canvas->RootCanvas().WorldCamera() : nullptr;
    const int index = FindIntersectingLink(*text, eventData.position, camera);
    if (index < 0) return;
    const std::string id = FindLinks(text->GetText())[static_cast<size_t>(index)].id;
    if (id.empty()) return;
    engine::BrowserDisplayOptions options;
    options.pageTitle = engine::Application::ProductName();
    engine::Sdk::InAppBrowser().OpenUrl(id, options);
}

} // namespace framework
