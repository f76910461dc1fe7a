/*
 * Runs the loss menu as a race between a timed sequence and two buttons. PreAppear starts the
 * sequence, whose end calls the same handler as the no-thanks button. The isClicked flag decides
 * the race: whichever handler sets it first shuts the others out, and only a video that did not
 * pay out opens it again.
 */
#include "template/levels/GameFailMenu.h"

#include <string>

#include "engine/tween/ComponentTweens.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "template/foundation/Zuvo.h"
#include "template/foundation/extensions/IEnumerableExtensions.h"
#include "template/levels/GameService.h"
#include "template/levels/LevelService.h"
#include "template/levels/MenuEmoji.h"
#include "template/levels/RewardedVideos.h"
#include "template/levels/SceneService.h"

namespace templ {

void GameFailMenu::PreAppear() {
    BaseMenu::PreAppear();
    EmptyCountDownImage();
    if (engine::Text* text = levelText.Get()) {
        LevelService* levels = Zuvo::GetService<LevelService>();
        // The stored number counts from zero, so 0 reads "LEVEL 1"; the same text appears when
        // there is no level service.
        text->SetText("LEVEL " + std::to_string((levels ? levels->CurrentLevelNumber() : 0) + 1));
    }
}

void GameFailMenu::EmptyCountDownImage() {
    countDownSequence = engine::Tweens::NewSequence();
    // The whole timeline dies with the menu, so its last callback never reaches a destroyed one.
    countDownSequence.SetTarget(*this);
    // The steps add up to 11 seconds: 0.5 waiting, 10 draining, 0.25 shrinking and 0.25 waiting. A
    // missing widget is replaced by an interval of equal length, so the callback keeps its time.
    // The no-thanks button grows in at second 3, alongside the draining.
    countDownSequence.AppendInterval(0.5f);
    if (engine::Image* image = countDownImage.Get())
        countDownSequence.Append(engine::TweenFillAmount(*image, 0.0f, 10.0f).SetEase(engine::Ease::Linear));
    else
        countDownSequence.AppendInterval(10.0f);
    if (engine::Button* noThanks = noThanksButton.Get())
        countDownSequence.Insert(3.0f, engine::TweenScale(noThanks->GetTransform(), 1.0f, 0.25f));
    if (engine::Button* rewarded = rewardedButton.Get())
        countDownSequence.Append(
            engine::TweenScale(rewarded->GetTransform(), 0.0f, 0.25f).SetEase(engine::Ease::InBack));
    else
        countDownSequence.AppendInterval(0.25f);
    countDownSequence.AppendInterval(0.25f);
    engine::Ref<GameFailMenu> self(this);
    countDownSequence.AppendCallback([self] {
        if (GameFailMenu* menu = self.Get()) menu->OnNoThanksButtonPressed();
    });
}

void GameFailMenu::OnRetryButtonTap() {
    // Setting the flag before the video also silences the count-down, should it run out while the
    // video plays.
    if (isClicked) return;
    isClicked = true;
    engine::Ref<GameFailMenu> self(this);
    RewardedVideos::Show(RetryPlacement, [self](bool paidOut) {
        GameFailMenu* menu = self.Get();
        if (!menu) return;
        if (paidOut)
            SceneService::ReloadGameScene();
        else
            menu->isClicked = false;
    });
}

void GameFailMenu::OnNoThanksButtonPressed() {
    if (isClicked) return;
    isClicked = true;
    Disappear();
    // Skipping raises the level number, so it has to come before the reload for the new scene to
    // read the next level.
    if (GameService* game = Zuvo::GetService<GameService>()) game->SkipGame();
    SceneService::ReloadGameScene();
}

void GameFailMenu::StartEmojiAnimation() {
    if (engine::Text* text = consolationText.Get(); text && !consolationTexts.empty())
        text->SetText(IEnumerableExtensions::GetRandom(consolationTexts));
    MenuEmoji::Animate(emojiImage.Get(), emojis, false);
}

void GameFailMenu::OnDestroy() {
    countDownSequence.Kill();
    BaseMenu::OnDestroy();
}

} // namespace templ
