#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Event.h"

namespace engine {
class GameObject;
class RectTransform;
} // namespace engine

namespace templ {

// One shop item as the level flow uses it: its saved active and unlocked flags.
class ILevelShopItem {
public:
    virtual ~ILevelShopItem() = default;
    virtual bool IsActive() const = 0;
    virtual void Activate() = 0;
    virtual void Unlock() = 0;
};

// One shop data set of a level: a default item, buyable and rewarded items, and the choice event the
// shop panel raises on the data it was given.
class ILevelShopData {
public:
    virtual ~ILevelShopData() = default;
    // A new instance of the same data; its OnDataChanged starts without listeners.
    virtual std::unique_ptr<ILevelShopData> Copy() const = 0;
    virtual ILevelShopItem* DefaultObject() const = 0;
    virtual std::vector<ILevelShopItem*> BuyableObjects() const = 0;
    virtual std::vector<ILevelShopItem*> RewardedObjects() const = 0;

    engine::Event<ILevelShopItem*> OnDataChanged;
};

// A text hint on screen.
class ILevelTextHint {
public:
    virtual ~ILevelTextHint() = default;
    // False once the hint has removed itself.
    virtual bool Exists() const = 0;
    virtual void SetText(const std::string& text, bool withAnimation) = 0;
    // Stops its tweens and lets it fade out; it removes itself afterwards.
    virtual void Disappear() = 0;
};

// The presentation kit's text hints and in-game shop as the level flow uses them. The kit fills these
// hooks in when its services are present; a missing hook makes the step do nothing. Per engine.
class LevelPresentation {
public:
    struct Hooks {
        // The anchors a handler finds on its object or children (marker components), or null.
        std::function<engine::RectTransform*(engine::GameObject&)> findTextHintAnchor;
        std::function<engine::RectTransform*(engine::GameObject&)> findShopAnchor;
        // Makes a text hint with the text set directly, anchored when an anchor is given, else at the
        // position, and shows it; null when no hint can be made.
        std::function<std::shared_ptr<ILevelTextHint>(const std::string& text, engine::RectTransform* anchor,
                                                      glm::vec2 position)>
            showTextHint;
        std::function<void(engine::RectTransform* parent)> shopSetParent;
        std::function<void(ILevelShopData& data)> shopInit;
        std::function<void(float delay)> shopAppear;
        std::function<void()> shopDisappear;
    };

    static Hooks& Current();
};

} // namespace templ
