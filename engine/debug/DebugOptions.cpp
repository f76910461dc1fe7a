/*
 * Builds a container's option list by wrapping typed getters and setters into the variant-based
 * callbacks that DebugOption calls. The Add methods append in call order and return the container,
 * so declarations can be chained. A missing setter stays missing on the way through, which is what
 * makes a property read-only.
 */
#include "engine/debug/DebugOptions.h"

namespace engine {

namespace {

// Wraps only the callbacks that are present. An empty std::function wrapped in a lambda would look
// callable, so IsReadOnly would report false and the call would throw.
template <class T>
DebugOption::Access AccessOf(std::function<T()> get, std::function<void(T)> set) {
    DebugOption::Access access;
    if (get) access.get = [get] { return DebugValue(get()); };
    // std::get throws unless the variant holds exactly T; DebugOption::Set delivers that type.
    if (set) access.set = [set](const DebugValue& value) { set(std::get<T>(value)); };
    return access;
}

} // namespace

DebugOptions::DebugOptions(std::string name) : containerName(std::move(name)) {}

// The pointer refers into the options vector, so adding another option may invalidate it. With
// equal full names the first declared is returned.
DebugOption* DebugOptions::Find(std::string_view fullName) {
    for (auto& option : options)
        if (option.FullName() == fullName) return &option;
    return nullptr;
}

DebugOptions& DebugOptions::AddBool(std::string category, std::string name, std::function<bool()> get,
                                    std::function<void(bool)> set) {
    options.emplace_back(DebugOptionKind::Bool, std::move(category), std::move(name),
                         AccessOf(std::move(get), std::move(set)));
    return *this;
}

DebugOptions& DebugOptions::AddInt(std::string category, std::string name, std::function<int()> get,
                                   std::function<void(int)> set) {
    options.emplace_back(DebugOptionKind::Int, std::move(category), std::move(name),
                         AccessOf(std::move(get), std::move(set)));
    return *this;
}

DebugOptions& DebugOptions::AddFloat(std::string category, std::string name, std::function<float()> get,
                                     std::function<void(float)> set) {
    options.emplace_back(DebugOptionKind::Float, std::move(category), std::move(name),
                         AccessOf(std::move(get), std::move(set)));
    return *this;
}

DebugOptions& DebugOptions::AddDouble(std::string category, std::string name, std::function<double()> get,
                                      std::function<void(double)> set) {
    options.emplace_back(DebugOptionKind::Double, std::move(category), std::move(name),
                         AccessOf(std::move(get), std::move(set)));
    return *this;
}

DebugOptions& DebugOptions::AddString(std::string category, std::string name,
                                      std::function<std::string()> get,
                                      std::function<void(std::string)> set) {
    options.emplace_back(DebugOptionKind::String, std::move(category), std::move(name),
                         AccessOf(std::move(get), std::move(set)));
    return *this;
}

// Reading and writing differ in type: the getter's index is turned into the choice's text, while
// the setter receives the index itself.
DebugOptions& DebugOptions::AddChoice(std::string category, std::string name,
                                      std::vector<std::string> choices, std::function<int()> get,
                                      std::function<void(int)> set) {
    DebugOption::Access access;
    // The lambda keeps its own copy of the list, taken before choices is moved into the option
    // below.
    if (get)
        access.get = [get, choices] {
            int index = get();
            // An index outside the list is shown as a number instead of being used for the lookup:
            // 7 with three choices reads as "7".
            if (index < 0 || index >= static_cast<int>(choices.size()))
                return DebugValue(std::to_string(index));
            return DebugValue(choices[static_cast<std::size_t>(index)]);
        };
    if (set) access.set = [set](const DebugValue& value) { set(std::get<int>(value)); };
    options.emplace_back(DebugOptionKind::Choice, std::move(category), std::move(name), std::move(access),
                         std::move(choices));
    return *this;
}

DebugOptions& DebugOptions::AddButton(std::string category, std::string name, std::function<void()> action) {
    options.push_back(DebugOption::Button(std::move(category), std::move(name), std::move(action)));
    return *this;
}

} // namespace engine
