#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Sprite.h"

namespace engine {
class Button;
class Image;
} // namespace engine

namespace templ {

class InGameShopData;
struct UpgradeableObject;

// One button of the shop strip. A tap (bound in the scene data to OnButtonSelected) chooses its object;
// the kinds add what must happen first (buying, a rewarded video).
class InGameShopButtonBase : public engine::Behaviour,
                             public engine::IPointerDownHandler,
                             public engine::IPointerUpHandler {
public:
    static constexpr float PressedScale = 0.94f;

    // Scene data.
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::Image> backGround;
    engine::Ref<engine::Sprite> defaultBg;
    engine::Ref<engine::Sprite> selectedBg;
    // Raised at the start of a selection with this button.
    engine::Event<InGameShopButtonBase&> OnSelected;

    void OnPointerDown(engine::PointerEventData& eventData) override;
    void OnPointerUp(engine::PointerEventData& eventData) override;

    // The data set that holds the object; the object is reachable only while it lives.
    void SetData(InGameShopData* data);
    virtual void Init(UpgradeableObject& object);
    UpgradeableObject* GetUpgradeableObject() const;
    bool IsSelected() const { return isSelected; }
    engine::Button* GetButton();

    virtual void OnButtonSelected();
    virtual void SetDefault();

protected:
    void SetIsSelected(bool value) { isSelected = value; }

private:
    void TweenPress(float scale);

    engine::Ref<engine::Button> _button;
    engine::Ref<InGameShopData> owner;
    UpgradeableObject* upgradeableObject = nullptr;
    bool isSelected = false;
};

} // namespace templ
