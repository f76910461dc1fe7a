/*
 * Keeps the busy flags that the panel's routines poll. A subclass plays a direction through Begin,
 * NewSequence and Finish in that order, since Finish captures the generation that Begin has just
 * raised.
 */
#include "template/presentation/panels/BasePanelExtension.h"

#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "template/presentation/panels/IPanel.h"

namespace templ {

void BasePanelExtension::Initialize(IPanel* iPanel) {
    if (isInitialized) return;
    // Without a given panel, one is looked up through the parents.
    panel = iPanel ? iPanel : GetComponentInParent<IPanel>(true);
    if (auto* object = dynamic_cast<engine::Object*>(panel)) panelLife = object->Lifetime();
    canvasGroup = GetComponent<engine::CanvasGroup>();
    rectTransform = GetComponent<engine::RectTransform>();
    ApplyStartState();
    isInitialized = true;
}

void BasePanelExtension::Begin(bool appearing) {
    // The kill comes before the new flag is set, so an end listener fired by it cannot clear that
    // flag. One that fires later fails the generation test: started at 1, it finds 2.
    engine::Tweens::KillById(InstanceID());
    ++generation;
    isAppearing = appearing;
    isDisappearing = !appearing;
}

engine::Sequence BasePanelExtension::NewSequence() {
    engine::Sequence sequence = engine::Tweens::NewSequence();
    sequence.SetId(InstanceID()).SetLink(*this);
    return sequence;
}

void BasePanelExtension::Finish(engine::Sequence& sequence, bool appearing) {
    bool BasePanelExtension::*flag =
        appearing ? &BasePanelExtension::isAppearing : &BasePanelExtension::isDisappearing;
    sequence.AppendCallback([this, flag] { this->*flag = false; });
    // A sequence killed with its target never calls back; only the latest one may clear the flag.
    sequence.AddEndListener([this, flag, life = Lifetime(), started = generation](bool) {
        if (engine::IsAlive(life) && started == generation) this->*flag = false;
    });
}

} // namespace templ
