#include "template/foundation/ExecutionOrders.h"

#include "engine/scene/ExecutionOrder.h"
#include "template/foundation/AppService.h"
#include "template/foundation/DataService.h"
#include "template/foundation/SaveService.h"

namespace templ {

void RegisterExecutionOrders() {
    using engine::ExecutionOrder;
    ExecutionOrder::Set<SaveService>(kServiceExecutionOrder);
    ExecutionOrder::Set<DataService>(kServiceExecutionOrder);
    ExecutionOrder::Set<AppService>(kServiceExecutionOrder);
}

} // namespace templ
