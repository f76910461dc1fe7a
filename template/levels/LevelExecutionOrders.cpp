/*
 * Registers one shared execution order for four of the level flow's services and the next higher
 * one for the level service, whose start depends on them.
 */
#include "template/levels/LevelExecutionOrders.h"

#include "engine/scene/ExecutionOrder.h"
#include "template/foundation/ExecutionOrders.h"
#include "template/levels/CameraService.h"
#include "template/levels/GameService.h"
#include "template/levels/LevelService.h"
#include "template/levels/SceneService.h"
#include "template/levels/ScoreService.h"

namespace templ {

void RegisterLevelExecutionOrders() {
    using engine::ExecutionOrder;
    // These four get the same value, so nothing here settles the order among them.
    ExecutionOrder::Set<SceneService>(kServiceExecutionOrder);
    ExecutionOrder::Set<GameService>(kServiceExecutionOrder);
    ExecutionOrder::Set<ScoreService>(kServiceExecutionOrder);
    ExecutionOrder::Set<CameraService>(kServiceExecutionOrder);
    // Last among the services: its start loads the level, which reads the others.
    ExecutionOrder::Set<LevelService>(kServiceExecutionOrder + 1);
}

} // namespace templ
