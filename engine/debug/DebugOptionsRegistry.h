#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/debug/DebugOptions.h"
#include "engine/runtime/Engine.h"

namespace engine {

// The option containers of the running engine, in registration order; a new Engine starts empty. Options
// are found by "Category/Name", or by the bare name when only one option has it. The debug window lists
// them from here; tests and `casework --debug-option NAME[=VALUE]` drive them by name.
//
// The by-name calls log an error line naming the option and what was wrong, and return false (or
// nothing), for an unknown name, a value that does not fit, a read-only property or a button given a value.
class DebugOptionsRegistry : public EngineSubsystem {
public:
    static void Register(std::shared_ptr<DebugOptions> container);
    template <class T, class... Args>
    static T& Add(Args&&... args) {
        auto made = std::make_shared<T>(std::forward<Args>(args)...);
        T& ref = *made;
        Register(std::move(made));
        return ref;
    }
    static bool Unregister(const DebugOptions& container);
    static std::vector<std::shared_ptr<DebugOptions>> Containers();

    // Every option of every container, in order.
    static std::vector<DebugOption*> List();
    // Null (and nothing logged) when there is no such option, or the bare name is ambiguous.
    static DebugOption* Find(std::string_view name);

    static std::optional<DebugValue> Get(std::string_view name);
    static std::optional<std::string> GetText(std::string_view name);
    static bool Set(std::string_view name, const DebugValue& value);
    static bool SetText(std::string_view name, std::string_view text);
    static bool Invoke(std::string_view name);

private:
    static DebugOptionsRegistry& Current();
    static DebugOption* FindOrReport(std::string_view name);

    std::vector<std::shared_ptr<DebugOptions>> containers;
};

// Applies one command-line option, "NAME=VALUE" for a property or "NAME" for a button (a bare "NAME" also
// switches a bool property on). Logs what it did as a debug line, or why not as an error line, and returns
// whether it worked.
bool ApplyDebugOption(std::string_view text);

} // namespace engine
