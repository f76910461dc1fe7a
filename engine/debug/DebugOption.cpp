/*
 * Converts debug values to and from text, and forwards reads, writes and button presses to the
 * callbacks an option was built with. A text write is parsed for the option's kind in SetText,
 * passes through Set, which picks or converts to the exact type the setter expects, and ends in
 * Assign, which calls the setter. A read runs from the getter through Get to DebugValueText. No
 * property value is stored here, so a read shows what the getter returns at that moment.
 */
#include "engine/debug/DebugOption.h"

#include <charconv>
#include <exception>
#include <optional>
#include <system_error>

#include "engine/core/Culture.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// std::to_chars without a precision ignores the locale and writes the shortest digits that read
// back to the same value, so 0.1f becomes "0.1" and not a long expansion.
template <class T>
std::string NumberText(T value) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    // to_chars writes no terminating zero, so the string is cut at result.ptr.
    return std::string(buffer, result.ptr);
}

// Succeeds only when the whole text is one number in range: for int, "12" parses, while "12x", "
// 12" and "1.5" leave characters unread and give nullopt.
template <class T>
std::optional<T> ParseNumber(std::string_view text) {
    // from_chars does not accept a leading plus, so it is dropped first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    T value{};
    auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<bool> ParseBool(std::string_view text) {
    std::string t = Culture::ToLowerInvariant(text);
    if (t == "true" || t == "1" || t == "on" || t == "yes") return true;
    if (t == "false" || t == "0" || t == "off" || t == "no") return false;
    return std::nullopt;
}

} // namespace

std::string DebugValueText(const DebugValue& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            using V = std::decay_t<decltype(v)>;
            // The branches must be `if constexpr`: each one compiles only for its own types, and
            // std::to_chars has no usable overload for bool.
            if constexpr (std::is_same_v<V, std::monostate>)
                return "";
            else if constexpr (std::is_same_v<V, bool>)
                return v ? "True" : "False";
            else if constexpr (std::is_same_v<V, std::string>)
                return v;
            else
                return NumberText(v);
        },
        value);
}

DebugOption::DebugOption(DebugOptionKind kindValue, std::string categoryValue, std::string nameValue,
                         Access accessValue, std::vector<std::string> choiceList)
    : kind(kindValue), category(std::move(categoryValue)), name(std::move(nameValue)),
      access(std::move(accessValue)), choices(std::move(choiceList)) {}

// The empty Access leaves a button without getter or setter; Get, Set and Invoke tell it apart by
// its kind.
DebugOption DebugOption::Button(std::string category, std::string name, std::function<void()> action) {
    DebugOption option(DebugOptionKind::Button, std::move(category), std::move(name), Access{});
    option.action = std::move(action);
    return option;
}

std::string DebugOption::FullName() const {
    return category.empty() ? name : category + "/" + name;
}

std::string DebugOption::KindText() const {
    switch (kind) {
    case DebugOptionKind::Bool:
        return "bool";
    case DebugOptionKind::Int:
        return "int";
    case DebugOptionKind::Float:
        return "float";
    case DebugOptionKind::Double:
        return "double";
    case DebugOptionKind::String:
        return "string";
    case DebugOptionKind::Button:
        return "button";
    case DebugOptionKind::Choice: {
        std::string text = "one of: ";
        for (std::size_t i = 0; i < choices.size(); ++i)
            text += (i ? ", " : "") + choices[i];
        return text;
    }
    }
    // Reached only when kind holds a value outside the enumerators.
    return "";
}

DebugValue DebugOption::Get() const {
    if (IsButton() || !access.get) return std::monostate{};
    return access.get();
}

std::string DebugOption::GetText() const {
    return DebugValueText(Get());
}

// The setter unpacks one exact variant alternative, so numbers are converted here before Assign. A
// Float option given the int 3 passes on 3.0f, while an Int option refuses 2.5 instead of rounding
// it.
bool DebugOption::Set(const DebugValue& value) {
    if (IsReadOnly() || IsButton()) return false;
    switch (kind) {
    case DebugOptionKind::Bool:
        if (auto* b = std::get_if<bool>(&value)) return Assign(*b);
        return false;
    case DebugOptionKind::Int:
        if (auto* i = std::get_if<int>(&value)) return Assign(*i);
        return false;
    case DebugOptionKind::Float:
        if (auto* f = std::get_if<float>(&value)) return Assign(*f);
        // Narrowing may lose digits: the double 0.1 arrives as the nearest float.
        if (auto* d = std::get_if<double>(&value)) return Assign(static_cast<float>(*d));
        if (auto* i = std::get_if<int>(&value)) return Assign(static_cast<float>(*i));
        return false;
    case DebugOptionKind::Double:
        if (auto* d = std::get_if<double>(&value)) return Assign(*d);
        if (auto* f = std::get_if<float>(&value)) return Assign(static_cast<double>(*f));
        if (auto* i = std::get_if<int>(&value)) return Assign(static_cast<double>(*i));
        return false;
    case DebugOptionKind::String:
        if (auto* s = std::get_if<std::string>(&value)) return Assign(*s);
        return false;
    case DebugOptionKind::Choice: {
        // -1 means no match, so an unknown name and a bad index are both refused by the range
        // check below. With choices Low and High, "high" gives 1.
        int index = -1;
        if (auto* i = std::get_if<int>(&value))
            index = *i;
        else if (auto* s = std::get_if<std::string>(&value)) {
            std::string wanted = Culture::ToLowerInvariant(*s);
            for (std::size_t k = 0; k < choices.size(); ++k)
                if (Culture::ToLowerInvariant(choices[k]) == wanted) index = static_cast<int>(k);
        }
        if (index < 0 || index >= static_cast<int>(choices.size())) return false;
        // The setter gets the index, although Get returns the choice's text.
        return Assign(index);
    }
    case DebugOptionKind::Button:
        return false;
    }
    return false;
}

bool DebugOption::SetText(std::string_view text) {
    switch (kind) {
    case DebugOptionKind::Bool:
        if (auto b = ParseBool(text)) return Set(*b);
        return false;
    case DebugOptionKind::Int:
        if (auto i = ParseNumber<int>(text)) return Set(*i);
        return false;
    case DebugOptionKind::Float:
        if (auto f = ParseNumber<float>(text)) return Set(*f);
        return false;
    case DebugOptionKind::Double:
        if (auto d = ParseNumber<double>(text)) return Set(*d);
        return false;
    case DebugOptionKind::String:
        return Set(std::string(text));
    case DebugOptionKind::Choice:
        // Names are tried before indexes, so a choice that is itself called "2" can be picked by
        // that name.
        if (Set(std::string(text))) return true;
        if (auto i = ParseNumber<int>(text)) return Set(*i);
        return false;
    case DebugOptionKind::Button:
        return false;
    }
    return false;
}

// Set has already ruled out an empty setter. True means that the setter returned without throwing,
// not that the game kept the value.
bool DebugOption::Assign(DebugValue value) {
    try {
        access.set(value);
        return true;
    } catch (const std::exception& e) {
        Log::Error("Debug option '" + FullName() + "' failed to set: " + e.what());
    } catch (...) {
        Log::Error("Debug option '" + FullName() + "' failed to set");
    }
    return false;
}

bool DebugOption::Invoke() {
    // A button built with an empty action also returns false, without a log line.
    if (!IsButton() || !action) return false;
    try {
        action();
        return true;
    } catch (const std::exception& e) {
        Log::Error("Debug option '" + FullName() + "' failed: " + e.what());
    } catch (...) {
        Log::Error("Debug option '" + FullName() + "' failed");
    }
    return false;
}

} // namespace engine
