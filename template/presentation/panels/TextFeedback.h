#pragma once

#include <string>

#include "engine/core/Object.h"
#include "template/presentation/panels/BaseFeedback.h"

namespace engine {
class Text;
}

namespace templ {

// A pop-in showing a short text.
class TextFeedback : public BaseFeedback {
public:
    static constexpr const char* DefaultText = "Feedback";

    engine::Ref<engine::Text> textMesh;

    const std::string& Text() const { return text; }
    // Shown from the next appearance on.
    void SetText(const std::string& value) { text = value; }

protected:
    void SetDefaults() override;
    void PreAppear() override;

private:
    std::string text = DefaultText;
};

} // namespace templ
