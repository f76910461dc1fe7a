#pragma once

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "template/presentation/tutorials/BaseHandTutorial.h"

namespace templ {

// A text box alone that pops in at a marked place of the level and pops out again; no hand, no fade.
class TextTutorial : public BaseHandTutorial {
public:
    static constexpr const char* BlankText = "Text is null!";

    // Takes the anchor's local position as the only candidate; an empty anchor changes nothing.
    void SetAnchor(engine::RectTransform* anchor);
    // Moves the hint to the anchor's current local position at once.
    void Reposition();

    void SetDefaults() override;
    void PlayHandAnimation(bool isFirst = true) override;

protected:
    void PreAppear() override;
    void PreDisappear() override;

private:
    engine::Ref<engine::RectTransform> anchorRT;
};

} // namespace templ
