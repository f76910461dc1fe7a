#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Prefab.h"
#include "template/presentation/panels/BasePanel.h"

namespace engine {
class GraphicRaycaster;
class RectTransform;
class Text;
class VerticalLayoutGroup;
} // namespace engine

namespace templ {

// Asks one question with one button per answer. A tap on an answer runs its callback, then closes the
// panel, which destroys itself once it has disappeared; from the start of the disappear routine no
// further answer takes a tap.
class MultiChoicePanel : public BasePanel {
public:
    struct MultichoiceOption {
        std::function<void()> Callback;
        std::string Text;
    };

    // Scene data; buttonPF's root is a MultiChoiceButton.
    engine::Ref<engine::RectTransform> popupContainer;
    engine::Ref<engine::Text> label;
    engine::Prefab buttonPF;
    engine::Ref<engine::GraphicRaycaster> graphicRaycaster;
    engine::Ref<engine::VerticalLayoutGroup> buttonContainer;
    float preferredButtonSize = 164.0f;
    engine::Ref<engine::RectTransform> popupRT;

    // Sets up under the parent (filling it), adds the answers top to bottom and shows the panel.
    void InitializePopup(const std::string& content, engine::RectTransform& parent,
                         const std::vector<MultichoiceOption>& choices);

protected:
    void PreDisappear() override;
    void PostDisappear() override;

private:
    // The box height for this many answers: the container's insets, the button heights and the spacing
    // between neighbours, at most the canvas height.
    float CalculateContentSize(int choiceCount) const;

    engine::Ref<engine::RectTransform> buttonContainerRT;
};

} // namespace templ
