/*
 * Plays through a shop strip with a default, a buyable and a rewarded object. A tap on a locked
 * object either spends currency or asks for a video, and success unlocks it and starts a selection
 * pass that leaves one object active and tells the listeners. The unlocked and active flags live
 * in the save store under keys made from the object ids, so separate data objects and later runs
 * see the same state. The other tests look at the strip itself: fading, its parent, short lists
 * and answers that come too late.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ShopTestSupport.h"
#include "engine/scene/Destroy.h"
#include "engine/ui/GameObjectUi.h"
#include "engine/ui/PointerEventData.h"
#include "framework/startup/ZuvoFramework.h"

using namespace shop_test;
using templ::CurrencyPanelHandler;
using templ::UpgradeableObject;

namespace {

class InGameShop : public ShopTest {
protected:
    // Every choice the strip reports, by object id.
    std::vector<std::string> Choices() {
        std::vector<std::string> ids;
        for (const UpgradeableObject* o : chosen)
            ids.push_back(o->objectID);
        return ids;
    }
    // Listens to the data held at the time of the call. A test that swaps the data for another
    // object hears nothing from the new one unless it calls this again.
    void ListenToChoices() {
        data->OnDataChanged.Add([this](UpgradeableObject& o) { chosen.push_back(&o); });
    }
    // Points into the data's own objects, so that data has to live for as long as Choices is used.
    std::vector<const UpgradeableObject*> chosen;
};

} // namespace

TEST_F(InGameShop, ObjectStatesAreKeptUnderTheirIdsAndSharedBySameIds) {
    struct Case {
        std::string id;
        std::string keyEnd;
    };
    // The id is lowercased, white space is dropped and other special characters are escaped byte
    // by byte: the slash becomes %2f, and the sharp s, two bytes in UTF-8, becomes %c3%9f.
    const std::vector<Case> cases = {
        {"Gold Chalk", "goldchalk"},
        {"a/b", "a%2fb"},
        {"Straße Lamp", "stra%c3%9felamp"},
        {"I\tI", "ii"},
    };
    for (const Case& c : cases) {
        const UpgradeableObject object{c.id, 0, nullptr, {}};
        EXPECT_EQ(object.IsActiveKey(), std::string(UpgradeableObject::KeyPrefix) + c.keyEnd + ".isactive");
        EXPECT_EQ(object.IsUnlockedKey(),
                  std::string(UpgradeableObject::KeyPrefix) + c.keyEnd + ".isunlocked");
        // A fresh install: locked and inactive.
        EXPECT_FALSE(object.IsUnlocked());
        EXPECT_FALSE(object.IsActive());
    }
    const UpgradeableObject gold{"Gold Chalk", 10, nullptr, {}};
    // Different spacing, case and price, but the id still comes down to goldchalk, so both objects
    // read and write the same flags.
    const UpgradeableObject sameInAnotherSet{" gold\tCHALK ", 99, nullptr, {}};
    // Can be called on a const object because the state is kept in the store and not in the
    // object.
    gold.Unlock();
    gold.Activate();
    EXPECT_TRUE(sameInAnotherSet.IsUnlocked());
    EXPECT_TRUE(sameInAnotherSet.IsActive());
    // Clears only the unlocked flag; the active flag stays set, as the stored value below shows.
    sameInAnotherSet.Lock();
    EXPECT_FALSE(gold.IsUnlocked());
    // Spelled out in full instead of built from KeyPrefix, so that a changed prefix fails here.
    // Such a change would lose the states players have already saved.
    EXPECT_EQ(Store().Get<bool>("com.zazivezov.velkaro.ingameshopdata.upgradeableObjects.goldchalk.isactive",
                                false),
              true);
}

TEST_F(InGameShop, BuyingWithCurrencySurvivesARestart) {
    Money().SetCurrency(100.0);
    CurrencyPanelHandler& counter = ShownCounter("Counter", money);
    ListenToChoices();
    OpenStrip();
    auto& buyable = Buyable();
    EXPECT_TRUE(buyable.normalButton->ActiveSelf());
    EXPECT_FALSE(buyable.rewardedButton->ActiveSelf());
    EXPECT_EQ(buyable.purchaseText->GetText(), "60");

    // The price is 60, so 100 leaves 40, and no video may be asked for on the way.
    Tap(buyable);
    EXPECT_EQ(Money().Currency(), 40.0);
    EXPECT_TRUE(placements.empty());
    EXPECT_TRUE(data->BuyableObjects()[0].IsUnlocked());
    // The flags are in the order default, buyable, rewarded.
    EXPECT_EQ(Active(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(Choices(), (std::vector<std::string>{"Gold Lamp"}));
    EXPECT_TRUE(ShowsSelected(buyable));
    EXPECT_FALSE(Selectable(buyable));
    for (auto* badge : {&buyable.normalButton, &buyable.rewardedButton, &buyable.lockIcon})
        EXPECT_FALSE((*badge)->ActiveSelf());
    // The counter counts the price down.
    EXPECT_TRUE(counter.IsCounting());
    Seconds(1.1);
    EXPECT_EQ(TextOf(counter), "40");

    // From here on the buttons are fetched again, because buyable refers to a button of the strip
    // from before the restart.
    Restart();
    EXPECT_EQ(Money().Currency(), 40.0);
    OpenStrip();
    EXPECT_TRUE(ShowsSelected(Buyable()));
    EXPECT_FALSE(Selectable(Buyable()));
    EXPECT_FALSE(Buyable().normalButton->ActiveSelf());
    EXPECT_FALSE(Buyable().lockIcon->ActiveSelf());
    EXPECT_EQ(Active(), (std::vector<bool>{false, true, false}));
}

TEST_F(InGameShop, UnlockingByRewardedVideoSurvivesARestart) {
    ListenToChoices();
    OpenStrip();
    auto& rewarded = Rewarded();
    Tap(rewarded);
    // The placement name carries the object's id as written, with capitals and the space, unlike
    // the storage key.
    EXPECT_EQ(placements, (std::vector<std::string>{"ingameshop_Neon Lamp_rewarded"}));
    // A video without a reward changes nothing; the player may tap again.
    Answer(false);
    EXPECT_FALSE(data->RewardedObjects()[0].IsUnlocked());
    EXPECT_TRUE(rewarded.lockIcon->ActiveSelf());
    EXPECT_TRUE(Choices().empty());
    // The failed video must leave the button ready to ask again.
    Tap(rewarded);
    Answer(true);
    EXPECT_TRUE(data->RewardedObjects()[0].IsUnlocked());
    EXPECT_FALSE(rewarded.lockIcon->ActiveSelf());
    EXPECT_FALSE(rewarded.rewardedButton->ActiveSelf());
    EXPECT_EQ(Active(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(Choices(), (std::vector<std::string>{"Neon Lamp"}));

    Restart();
    OpenStrip();
    EXPECT_TRUE(ShowsSelected(Rewarded()));
    EXPECT_FALSE(Rewarded().lockIcon->ActiveSelf());
    // Unlocked for good: choosing it again needs no video.
    Tap(ButtonOf(0));
    Tap(Rewarded());
    // The list is empty again after the restart, so zero means that neither tap asked for a video.
    EXPECT_EQ(placements.size(), 0u);
    EXPECT_EQ(Active(), (std::vector<bool>{false, false, true}));
}

TEST_F(InGameShop, ABuyableObjectTooDearAtOpeningIsBoughtOnceAffordableOrUnlockedByVideo) {
    Money().SetCurrency(50.0);
    OpenStrip();
    auto& buyable = Buyable();
    // 50 is less than the price of 60, so the button offers the video when the strip opens.
    EXPECT_FALSE(buyable.normalButton->ActiveSelf());
    EXPECT_TRUE(buyable.rewardedButton->ActiveSelf());
    // Earned enough before the tap: it is bought with currency.
    Money().AddCurrency(20.0, true);
    // The badge was chosen at opening, but the tap looks at the currency again: 50 + 20 = 70
    // covers the price and leaves 10.
    Tap(buyable);
    EXPECT_TRUE(placements.empty());
    EXPECT_EQ(Money().Currency(), 10.0);
    EXPECT_TRUE(data->BuyableObjects()[0].IsUnlocked());

    data->BuyableObjects()[0].Lock();
    // Moves the selection away first, since a selected button takes no tap.
    Tap(ButtonOf(0));
    Tap(buyable);
    EXPECT_EQ(placements, (std::vector<std::string>{"ingameshop_Gold Lamp_rewarded"}));
    Answer(true);
    // The remaining 10 could not pay for it, and unlocking by video must not touch it.
    EXPECT_EQ(Money().Currency(), 10.0);
    EXPECT_TRUE(data->BuyableObjects()[0].IsUnlocked());
    EXPECT_EQ(Active(), (std::vector<bool>{false, true, false}));
}

TEST_F(InGameShop, AFreeObjectIsUnlockedWithoutPaying) {
    // The argument is the price of the buyable object. It has to be replaced before the strip
    // opens, because the buttons are set up from it then.
    data = MakeData(0);
    OpenStrip();
    EXPECT_EQ(Buyable().purchaseText->GetText(), "Free");
    Tap(Buyable());
    EXPECT_EQ(Money().Currency(), 0.0);
    EXPECT_TRUE(data->BuyableObjects()[0].IsUnlocked());
    EXPECT_EQ(Active(), (std::vector<bool>{false, true, false}));
}

TEST_F(InGameShop, TheSelectionPassLeavesExactlyTheChosenObjectActive) {
    // Unlocked beforehand, so the taps below only choose and never pay.
    data->BuyableObjects()[0].Unlock();
    data->DefaultObject().Activate();
    ListenToChoices();
    OpenStrip();
    // The object already active shows selected without a pass.
    EXPECT_TRUE(ShowsSelected(ButtonOf(0)));
    EXPECT_FALSE(Selectable(ButtonOf(0)));
    EXPECT_TRUE(Choices().empty());

    // Listeners run before the chosen object is marked active again.
    std::vector<std::vector<bool>> activeWhenTold;
    // Added after the listener that collects the choices; it records the flags as they stand at
    // the moment of the call.
    data->OnDataChanged.Add(
        [this, &activeWhenTold](UpgradeableObject&) { activeWhenTold.push_back(Active()); });
    Tap(Buyable());
    Tap(ButtonOf(0));
    Tap(Buyable());
    EXPECT_EQ(Choices(), (std::vector<std::string>{"Gold Lamp", "Plain Lamp", "Gold Lamp"}));
    // All flags are off in each of the three calls. A listener must therefore use the object it is
    // given and not look for the active one.
    EXPECT_EQ(activeWhenTold, std::vector<std::vector<bool>>(3, {false, false, false}));
    EXPECT_EQ(Active(), (std::vector<bool>{false, true, false}));
    EXPECT_TRUE(ShowsSelected(Buyable()));
    EXPECT_FALSE(ShowsSelected(ButtonOf(0)));
    EXPECT_TRUE(Selectable(ButtonOf(0)));
    EXPECT_TRUE(Selectable(Rewarded()));

    // The selected button takes no tap.
    Tap(Buyable());
    EXPECT_EQ(Choices().size(), 3u);
    // Choosing the same object again, as a pass from code, tells nobody.
    Buyable().SetDefault();
    // Raises the event directly, which goes around the button's own refusal of taps. The pass
    // itself has to notice that the object is already chosen.
    ButtonOf(0).OnSelected.Invoke(Buyable());
    EXPECT_EQ(Choices().size(), 3u);
}

TEST_F(InGameShop, ButtonsPressInAndOut) {
    OpenStrip();
    engine::PointerEventData event;
    ButtonOf(0).OnPointerDown(event);
    // Long enough for the press to finish, since the scale is compared closely with its end value.
    Seconds(0.2);
    EXPECT_NEAR(ButtonOf(0).GetTransform().LocalScale().x, 0.94f, 1e-4f);
    ButtonOf(0).OnPointerUp(event);
    Seconds(0.2);
    EXPECT_NEAR(ButtonOf(0).GetTransform().LocalScale().x, 1.0f, 1e-4f);
}

TEST_F(InGameShop, ARewardedAnswerAfterTheStripHasGoneIsIgnored) {
    OpenStrip();
    Tap(Rewarded());
    // The strip goes while the request is still open, so the answer further down arrives for a
    // button that is no longer there.
    shop->Disappear();
    Seconds(0.5);
    EXPECT_EQ(shop->SpawnedHandler(), nullptr);
    // Even a successful answer may neither unlock nor activate anything now.
    Answer(true);
    EXPECT_FALSE(data->RewardedObjects()[0].IsUnlocked());
    EXPECT_EQ(Active(), (std::vector<bool>{false, false, false}));
}

TEST_F(InGameShop, AShortListSetsUpWhatItHas) {
    data->rewardedObjects.clear();
    OpenStrip();
    EXPECT_TRUE(log.Contains("Shop data Lamps has no rewarded object."));
    // A button without an object is hidden, while the others keep working.
    EXPECT_FALSE(Rewarded().GetGameObject().ActiveSelf());
    Tap(ButtonOf(0));
    EXPECT_TRUE(data->DefaultObject().IsActive());

    templ::InGameShopHandler& strip = *shop->SpawnedHandler();
    // The opposite gap: the data is complete again, but the strip has one button too few.
    strip.buttons.pop_back();
    data = MakeData();
    strip.SetButtons(*data);
    EXPECT_TRUE(log.Contains("The shop strip has no rewarded button."));
    Tap(ButtonOf(1));
    // No currency was set, so the buyable object asks for a video. This shows that the second
    // button was still set up.
    EXPECT_EQ(placements, (std::vector<std::string>{"ingameshop_Gold Lamp_rewarded"}));
}

TEST_F(InGameShop, TheStripFadesInAndOutAndALaterStripStays) {
    shop->SetParent();
    shop->Init(*data);
    templ::InGameShopHandler* first = shop->SpawnedHandler();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetTransform().Parent(), &canvas->GetTransform());
    auto* group = first->GetComponent<engine::CanvasGroup>();
    // The argument holds the fade back, which is why the alpha is still close to zero after the
    // first 0.1 s.
    shop->Appear(0.1f);
    EXPECT_EQ(group->Alpha(), 0.0f);
    Seconds(0.1);
    EXPECT_LT(group->Alpha(), 0.1f);
    Seconds(0.25);
    // The fade ends at 0.8, not at full opacity.
    EXPECT_FLOAT_EQ(group->Alpha(), 0.8f);

    // A Ref turns false once its object is destroyed, so it can tell later whether the old strip
    // has gone.
    engine::Ref<templ::InGameShopHandler> old(first);
    // The new strip is made while the old one is still fading out. When that fade ends it must
    // destroy the old strip only and leave the handler pointing to the new one.
    shop->Disappear();
    shop->Init(*data);
    shop->Appear();
    engine::Ref<templ::InGameShopHandler> second(shop->SpawnedHandler());
    Seconds(0.3);
    EXPECT_FALSE(old);
    ASSERT_TRUE(second);
    EXPECT_EQ(shop->SpawnedHandler(), second.Get());
    EXPECT_FLOAT_EQ(second->GetComponent<engine::CanvasGroup>()->Alpha(), 0.8f);

    // Nothing to show or hide without a strip.
    shop->Disappear();
    Seconds(0.3);
    EXPECT_EQ(shop->SpawnedHandler(), nullptr);
    // With no strip left, both calls only have to return normally.
    shop->Appear();
    shop->Disappear();
}

TEST_F(InGameShop, SetParentFallsBackToTheDefault) {
    auto& own = engine::GameObjectUi::Create("Own", &canvas->GetTransform());
    shop->SetParent(own.GetComponent<engine::RectTransform>());
    shop->Init(*data);
    EXPECT_EQ(shop->SpawnedHandler()->GetTransform().Parent(), &own.GetTransform());
    // The shop works on the caller's data object itself, not on a copy.
    EXPECT_EQ(shop->InGameShop(), data.get());
    shop->Disappear();
    // Passing null replaces the parent set earlier, so the strip goes back under the canvas.
    shop->SetParent(nullptr);
    shop->Init(*data);
    EXPECT_EQ(shop->SpawnedHandler()->GetTransform().Parent(), &canvas->GetTransform());
}

TEST_F(InGameShop, ACloneSharesTheSavedStatesButNotTheListeners) {
    int told = 0;
    data->OnDataChanged.Add([&](UpgradeableObject&) { ++told; });
    std::unique_ptr<templ::InGameShopData> clone = data->Clone();
    EXPECT_FALSE(clone->OnDataChanged.HasListeners());
    // Unlocking through the clone is visible in the original because both have the same ids and so
    // the same keys.
    clone->BuyableObjects()[0].Unlock();
    EXPECT_TRUE(data->BuyableObjects()[0].IsUnlocked());
    // The strip now runs on the clone, so the listener added to the original must stay silent.
    data = std::move(clone);
    OpenStrip();
    Tap(Buyable());
    EXPECT_EQ(told, 0);
}

TEST_F(InGameShop, WithoutATestAnswerTheVideoIsAskedOfTheFrameworkFacade) {
    // An empty function takes away the prepared answer, so requests go on to the framework.
    templ::ShopRewardedVideo::SetRequestForTests({});
    OpenStrip();
    // No ad layer: the video fails and nothing changes.
    Tap(Rewarded());
    EXPECT_FALSE(data->RewardedObjects()[0].IsUnlocked());
    // A tester's skip counts as watched.
    framework::ZuvoFramework::SetIsRewardedSkipped(true);
    Tap(Rewarded());
    // The skip flag is shared, so it is cleared right after the tap. The unlock checked next must
    // therefore have happened during the tap itself.
    framework::ZuvoFramework::SetIsRewardedSkipped(false);
    EXPECT_TRUE(data->RewardedObjects()[0].IsUnlocked());
    EXPECT_EQ(Active(), (std::vector<bool>{false, false, true}));
}
