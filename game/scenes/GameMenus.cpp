/*
 * Builds the menus in code: a root canvas that carries the menu service, and under it one menu
 * object for each of the states Ready, Playing, Won and Failed. Menu makes each object with the
 * components they share and tags it with its state; BuildGameMenus then creates the parts of the
 * home and fail menus and links them in. The links are plain pointers to components under the same
 * root canvas.
 */
#include "game/scenes/GameMenus.h"

#include <glm/vec3.hpp>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GameObjectUi.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "template/levels/GameFailMenu.h"
#include "template/levels/GamePlayMenu.h"
#include "template/levels/GameWonMenu.h"
#include "template/levels/HomeMenu.h"
#include "template/levels/MenuService.h"

namespace game {

namespace {

using engine::GameObject;
using engine::GameObjectUi;

template <class T>
T& Menu(GameObject& canvas, const char* name, templ::GameState state) {
    GameObject& go = GameObjectUi::Create(name, &canvas.GetTransform());
    go.AddComponent<engine::Canvas>();
    // A menu's own canvas needs its own raycaster, or none of its buttons takes a touch.
    go.AddComponent<engine::GraphicRaycaster>();
    go.AddComponent<engine::CanvasGroup>();
    auto& menu = go.AddComponent<T>();
    // Set once AddComponent has returned, so code that T runs while it is being added does not see
    // this state yet.
    menu.gameState = state;
    return menu;
}

// Sets no size or position: the fail menu's buttons get theirs from Place, while the home
// background keeps what Create gave it.
engine::Button& ImageButton(GameObject& parent, const char* name) {
    GameObject& go = GameObjectUi::Create(name, &parent.GetTransform());
    go.AddComponent<engine::Image>();
    return go.AddComponent<engine::Button>();
}

// Puts a piece of a menu at its place below or above the centre, so that no button covers another.
void Place(engine::Component& piece, float y, glm::vec2 size) {
    auto& rect = GameObjectUi::EnsureRectTransform(piece.GetGameObject());
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition({0.0f, y});
}

} // namespace

void BuildGameMenus() {
    GameObject& canvas = GameObjectUi::Create("MenuCanvas");
    canvas.AddComponent<engine::CanvasScaler>();
    canvas.AddComponent<engine::Canvas>();
    canvas.AddComponent<engine::GraphicRaycaster>();
    canvas.AddComponent<templ::MenuService>();

    auto& home = Menu<templ::HomeMenu>(canvas, "HomeMenu", templ::GameState::Ready);
    home.backgroundButton = &ImageButton(home.GetGameObject(), "Background");
    Menu<templ::GamePlayMenu>(canvas, "GamePlayMenu", templ::GameState::Playing);
    Menu<templ::GameWonMenu>(canvas, "GameWonMenu", templ::GameState::Won);

    auto& fail = Menu<templ::GameFailMenu>(canvas, "GameFailMenu", templ::GameState::Failed);
    GameObject& failObject = fail.GetGameObject();
    auto& levelText =
        GameObjectUi::Create("LevelText", &failObject.GetTransform()).AddComponent<engine::Text>();
    fail.levelText = &levelText;
    auto& countDown =
        GameObjectUi::Create("CountDown", &failObject.GetTransform()).AddComponent<engine::Image>();
    // Measured from the centre, the four pieces span these heights: level text 540 to 660,
    // count-down 100 to 400, rewarded button -330 to -170, no-thanks button -560 to -440. Check a
    // changed size or position against its neighbours.
    Place(levelText, 600.0f, {600.0f, 120.0f});
    Place(countDown, 250.0f, {300.0f, 300.0f});
    fail.countDownImage = &countDown;
    engine::Button& noThanks = ImageButton(failObject, "NoThanksButton");
    // Grown in by the count-down.
    noThanks.GetTransform().SetLocalScale(glm::vec3(0.0f));
    Place(noThanks, -500.0f, {400.0f, 120.0f});
    // The handler is bound to this one menu object, so the menu must live as long as the button
    // can be pressed; the button is its child.
    noThanks.onClick.Add(&fail, &templ::GameFailMenu::OnNoThanksButtonPressed);
    fail.noThanksButton = &noThanks;
    engine::Button& rewarded = ImageButton(failObject, "RewardedButton");
    rewarded.onClick.Add(&fail, &templ::GameFailMenu::OnRetryButtonTap);
    Place(rewarded, -250.0f, {600.0f, 160.0f});
    fail.rewardedButton = &rewarded;
}

} // namespace game
