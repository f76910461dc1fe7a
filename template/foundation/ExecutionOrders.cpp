/*
 * Assigns wake order by component type, so that the template's services and audio components start
 * in a planned sequence. Services share one value and the audio components another.
 */
#include "template/foundation/ExecutionOrders.h"

#include "engine/scene/ExecutionOrder.h"
#include "template/foundation/AppService.h"
#include "template/foundation/DataService.h"
#include "template/foundation/SaveService.h"
#include "template/presentation/audio/MusicComponent.h"
#include "template/presentation/audio/MusicService.h"
#include "template/presentation/audio/SoundComponent.h"
#include "template/presentation/audio/SoundService.h"
#include "template/presentation/currency/CurrencyService.h"
#include "template/presentation/marketing/MarketingService.h"
#include "template/presentation/panels/FeedbackService.h"
#include "template/presentation/panels/PanelService.h"
#include "template/presentation/panels/PopupService.h"
#include "template/presentation/shop/InGameShopService.h"
#include "template/presentation/tutorials/TutorialService.h"

namespace templ {

// Run this before scenes with these components are built, so the orders are in place when they
// wake. GameService, ScoreService and the other level services are not set here.
void RegisterExecutionOrders() {
    using engine::ExecutionOrder;
    // Equal values fix no order among the services themselves. BaseService allows for that: Init
    // can run early when another component asks for the service, and its guard makes the later
    // wake do nothing.
    ExecutionOrder::Set<SaveService>(kServiceExecutionOrder);
    ExecutionOrder::Set<DataService>(kServiceExecutionOrder);
    ExecutionOrder::Set<AppService>(kServiceExecutionOrder);
    ExecutionOrder::Set<PanelService>(kServiceExecutionOrder);
    ExecutionOrder::Set<PopupService>(kServiceExecutionOrder);
    ExecutionOrder::Set<FeedbackService>(kServiceExecutionOrder);
    ExecutionOrder::Set<TutorialService>(kServiceExecutionOrder);
    ExecutionOrder::Set<SoundService>(kServiceExecutionOrder);
    ExecutionOrder::Set<MusicService>(kServiceExecutionOrder);
    ExecutionOrder::Set<SoundComponent>(kAudioComponentExecutionOrder);
    ExecutionOrder::Set<MusicComponent>(kAudioComponentExecutionOrder);
    ExecutionOrder::Set<CurrencyService>(kServiceExecutionOrder);
    ExecutionOrder::Set<InGameShopService>(kServiceExecutionOrder);
    ExecutionOrder::Set<MarketingService>(kServiceExecutionOrder);
}

} // namespace templ
