/*
 * Rethrows the exception that a raise has just caught to learn its type, then logs its message
 * with the context.
 */
#include "engine/core/Event.h"

#include <exception>

#include "engine/core/Log.h"

namespace engine::detail {

void LogListenerFailure(const Object* context) noexcept {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error(e.what(), context);
    } catch (...) {
        Log::Error("Event listener threw an exception of unknown type", context);
    }
}

} // namespace engine::detail
