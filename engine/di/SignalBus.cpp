/*
 * Builds the undeclared-signal error outside the templates, so SignalBus.h need not include the
 * log header.
 */
#include "engine/di/SignalBus.h"

#include "engine/core/Log.h"

namespace engine {

void SignalBus::ReportUndeclared(const char* operation, const std::string& type) {
    Log::Error(std::string("SignalBus: ") + operation + " of undeclared signal '" + type +
               "'; declare it with DeclareSignal first");
}

} // namespace engine
