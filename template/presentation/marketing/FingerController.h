#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/Behaviour.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Sprite.h"
#include "template/foundation/ISavable.h"

namespace engine {
class Image;
class Transform;
} // namespace engine

namespace templ {

// An on-screen hand with a soft shadow that follows the pointer and shows presses, for promotional
// recordings. Its settings persist in the save store.
class FingerController : public engine::Behaviour, public ISavable {
public:
    static constexpr float ShadowAlpha = 0.25f;
    static constexpr float PressedScale = 0.9f;
    static constexpr float ShadowOffset = 0.045f;

    // Scene data.
    std::vector<engine::Ref<engine::Sprite>> handSprites;
    engine::Ref<engine::Image> handImage;
    engine::Ref<engine::Image> shadowImage;
    // World positions of the screen's bottom-left and top-right corners.
    engine::Ref<engine::Transform> screenPosBottomLeft;
    engine::Ref<engine::Transform> screenPosTopRight;
    float scale = 1.0f;
    // Degrees about the view axis.
    float rotation = 0.0f;
    bool isActive = false;
    bool isAlwaysActive = false;
    std::int32_t imageIndex = 0;

    // Every setter stores the value and applies the look.
    float Scale() const { return scale; }
    void SetScale(float value);
    float Rotation() const { return rotation; }
    void SetRotation(float value);
    bool IsActive() const { return isActive; }
    void SetIsActive(bool value);
    bool IsAlwaysActive() const { return isAlwaysActive; }
    void SetIsAlwaysActive(bool value);
    // Wrapped into the sprite list (0 without sprites).
    int ImageIndex() const;
    void SetImageIndex(int value);

    std::string SaveKeyPrefix() const override { return "Zuvo.MarketingService.FingerController."; }
    std::vector<SavedAs> SavedFields() override;
    void SetDefaults() override {}
    void SaveDefaults() override;
    void Load() override;
    void Save() override;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // The saved settings are read once, before the first change, so a setter used before the hand's first
    // frame is not undone by the load.
    void EnsureLoaded();
    // Stores a setting and applies the look.
    template <class T>
    void Change(T& field, T value);
    void Initialize();
    void OnSettingsChanged();
    void Follow();
    void KillAnimations();
    // A new sequence with the hand image as its id, once the running one is killed.
    engine::Sequence NewAnimation();
    void Press();
    void Release();
    void Show();
    void Hide();
    int Wrap(int value) const;

    bool loaded = false;
};

} // namespace templ
