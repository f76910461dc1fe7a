/*
 * Finds debug options by name across the registered containers and applies reads, writes and
 * button presses to them. The static calls share one container list, held by the subsystem that
 * Current returns. Lookups rest on Find; the by-name calls reach it through FindOrReport, which
 * logs a miss, and ApplyDebugOption splits a command-line text before using the same lookup and
 * setters.
 */
#include "engine/debug/DebugOptionsRegistry.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

DebugOptionsRegistry& DebugOptionsRegistry::Current() {
    return Engine::Current().Get<DebugOptionsRegistry>();
}

void DebugOptionsRegistry::Register(std::shared_ptr<DebugOptions> container) {
    if (!container) return;
    auto& self = Current();
    // Registering the same container object twice has no effect; two separate objects of one type
    // are both kept.
    if (std::find(self.containers.begin(), self.containers.end(), container) != self.containers.end()) return;
    // The check runs before the container joins the list; afterwards each of its options would
    // find itself and cause a warning.
    for (const DebugOption& option : container->Options())
        if (Find(option.FullName()))
            Log::Warning("Debug option '" + option.FullName() + "' of '" + container->ContainerName() +
                         "' is already registered; the first one is used");
    self.containers.push_back(std::move(container));
}

// Matches by address. If the registry held the last reference, the container is destroyed here and
// the caller's reference dangles.
bool DebugOptionsRegistry::Unregister(const DebugOptions& container) {
    auto& list = Current().containers;
    auto before = list.size();
    std::erase_if(list, [&](const auto& c) { return c.get() == &container; });
    return list.size() != before;
}

std::vector<std::shared_ptr<DebugOptions>> DebugOptionsRegistry::Containers() {
    return Current().containers;
}

// The pointers refer into the containers' own vectors, so they last only while the container lives
// and gains no options.
std::vector<DebugOption*> DebugOptionsRegistry::List() {
    std::vector<DebugOption*> out;
    for (auto& container : Current().containers)
        for (auto& option : container->Options())
            out.push_back(&option);
    return out;
}

// A full-name match wins at once, even after bare-name matches were counted. With "Ads/Skip" and
// "Shop/Skip" registered, "Skip" counts two and gives null, but an option without a category named
// "Skip" would be returned.
DebugOption* DebugOptionsRegistry::Find(std::string_view name) {
    DebugOption* byName = nullptr;
    int sameName = 0;
    for (DebugOption* option : List()) {
        if (option->FullName() == name) return option;
        if (option->Name() == name) {
            byName = option;
            ++sameName;
        }
    }
    return sameName == 1 ? byName : nullptr;
}

DebugOption* DebugOptionsRegistry::FindOrReport(std::string_view name) {
    DebugOption* option = Find(name);
    if (!option) Log::Error("Unknown debug option '" + std::string(name) + "'");
    return option;
}

std::optional<DebugValue> DebugOptionsRegistry::Get(std::string_view name) {
    DebugOption* option = FindOrReport(name);
    if (!option || option->IsButton()) return std::nullopt;
    return option->Get();
}

std::optional<std::string> DebugOptionsRegistry::GetText(std::string_view name) {
    DebugOption* option = FindOrReport(name);
    if (!option || option->IsButton()) return std::nullopt;
    return option->GetText();
}

namespace {
// Returns true when the option cannot be set, after logging the reason, so callers stop on true.
bool ReportUnsettable(const DebugOption& option) {
    if (option.IsButton()) {
        Log::Error("Debug option '" + option.FullName() + "' is a button and takes no value");
        return true;
    }
    if (option.IsReadOnly()) {
        Log::Error("Debug option '" + option.FullName() + "' is read-only");
        return true;
    }
    return false;
}

// The constant false lets callers write `Set(...) || ReportBadValue(...)` and return the result
// directly.
bool ReportBadValue(const DebugOption& option, std::string_view text) {
    Log::Error("Bad value '" + std::string(text) + "' for debug option '" + option.FullName() +
               "' (expects " + option.KindText() + ")");
    return false;
}
} // namespace

bool DebugOptionsRegistry::Set(std::string_view name, const DebugValue& value) {
    DebugOption* option = FindOrReport(name);
    if (!option || ReportUnsettable(*option)) return false;
    return option->Set(value) || ReportBadValue(*option, DebugValueText(value));
}

bool DebugOptionsRegistry::SetText(std::string_view name, std::string_view text) {
    DebugOption* option = FindOrReport(name);
    if (!option || ReportUnsettable(*option)) return false;
    return option->SetText(text) || ReportBadValue(*option, text);
}

bool DebugOptionsRegistry::Invoke(std::string_view name) {
    DebugOption* option = FindOrReport(name);
    if (!option) return false;
    if (!option->IsButton()) {
        Log::Error("Debug option '" + option->FullName() + "' is a property, not a button; give it a value");
        return false;
    }
    return option->Invoke();
}

bool ApplyDebugOption(std::string_view text) {
    // Only the first '=' splits, so "Name=a=b" sets the value "a=b". Without one, equals is npos
    // and substr(0, npos) takes the whole text as the name.
    auto equals = text.find('=');
    std::string_view name = text.substr(0, equals);
    if (name.empty()) {
        Log::Error("Debug option '" + std::string(text) + "' has no name; use NAME or NAME=VALUE");
        return false;
    }
    DebugOption* option = DebugOptionsRegistry::Find(name);
    if (!option) {
        Log::Error("Unknown debug option '" + std::string(name) + "'");
        return false;
    }
    if (equals == std::string_view::npos) {
        if (option->IsButton()) {
            if (!option->Invoke()) return false;
            Log::Debug("Debug option '" + option->FullName() + "' invoked");
            return true;
        }
        if (option->Kind() != DebugOptionKind::Bool) {
            Log::Error("Debug option '" + option->FullName() + "' needs a value (" + option->KindText() +
                       ")");
            return false;
        }
        // The full name is passed on because the text may have held only the bare name.
        if (!DebugOptionsRegistry::Set(option->FullName(), true)) return false;
    } else if (!DebugOptionsRegistry::SetText(option->FullName(), text.substr(equals + 1))) {
        return false;
    }
    // The value is read back through the getter, so the line shows what the property now reports,
    // not the text that was given.
    Log::Debug("Debug option '" + option->FullName() + "' = " + option->GetText());
    return true;
}

} // namespace engine
