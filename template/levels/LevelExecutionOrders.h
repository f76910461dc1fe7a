#pragma once

namespace templ {

// Puts the level flow's services at the template's service order, so they wake before the objects of
// their scenes. Called once at start, with RegisterExecutionOrders.
void RegisterLevelExecutionOrders();

} // namespace templ
