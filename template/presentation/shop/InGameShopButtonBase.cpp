/*
 * Takes a shop button from binding to selection. SetData and Init tie it to an object, a press
 * scales it, and a selection raises OnSelected before it changes anything itself. The strip
 * answers that event by resetting its buttons, after which the chosen one marks itself.
 */
#include "template/presentation/shop/InGameShopButtonBase.h"

#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "template/presentation/shop/InGameShopData.h"
#include "template/presentation/shop/UpgradeableObject.h"

namespace templ {

engine::Button* InGameShopButtonBase::GetButton() {
    if (!_button) _button = GetComponent<engine::Button>();
    return _button.Get();
}

void InGameShopButtonBase::TweenPress(float scale) {
    // A quick tap starts the release before the press tween has ended; killing by the shared id
    // keeps the two from pulling the scale in different directions.
    engine::Tweens::KillById(engine::TweenId(*this));
    engine::TweenScale(GetTransform(), scale, 0.1f).SetId(engine::TweenId(*this));
}

void InGameShopButtonBase::OnPointerDown(engine::PointerEventData&) {
    TweenPress(PressedScale);
}

void InGameShopButtonBase::OnPointerUp(engine::PointerEventData&) {
    TweenPress(1.0f);
}

void InGameShopButtonBase::SetData(InGameShopData* data) {
    owner = data;
}

UpgradeableObject* InGameShopButtonBase::GetUpgradeableObject() const {
    // The object lies inside the data set, so the raw pointer is handed out only while the owner
    // reference holds.
    return owner ? upgradeableObject : nullptr;
}

void InGameShopButtonBase::Init(UpgradeableObject& object) {
    upgradeableObject = &object;
    if (icon) icon->SetSprite(object.previewSprite.Get());
    // Needs SetData first: without an owner the selection finds no object and returns.
    if (object.IsActive()) OnButtonSelected();
}

void InGameShopButtonBase::OnButtonSelected() {
    UpgradeableObject* object = GetUpgradeableObject();
    if (!object) return;
    // Must come before Activate: the strip's listener deactivates this button's object along with
    // the others, which would undo an earlier activation.
    OnSelected.Invoke(*this);
    object->Activate();
    if (backGround) backGround->SetSprite(selectedBg.Get());
    if (engine::Button* button = GetButton()) button->SetInteractable(false);
}

void InGameShopButtonBase::SetDefault() {
    isSelected = false;
    if (engine::Button* button = GetButton()) button->SetInteractable(true);
    if (UpgradeableObject* object = GetUpgradeableObject()) object->Deactivate();
    if (backGround) backGround->SetSprite(defaultBg.Get());
}

} // namespace templ
