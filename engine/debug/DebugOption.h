#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

enum class DebugOptionKind { Bool, Int, Float, Double, String, Choice, Button };

// A property's value. A choice reads as the text of the current choice; a button has none (monostate).
using DebugValue = std::variant<std::monostate, bool, int, float, double, std::string>;

// One entry of an option container: a typed property with a getter and (unless read-only) a setter, or a
// button with an action. Listed and driven by name ("Category/Name") from tests, the command line and the
// debug window.
class DebugOption {
public:
    struct Access {
        std::function<DebugValue()> get;
        std::function<void(const DebugValue&)> set; // receives a value of the option's own type
    };

    DebugOption(DebugOptionKind kind, std::string category, std::string name, Access access,
                std::vector<std::string> choices = {});
    static DebugOption Button(std::string category, std::string name, std::function<void()> action);

    DebugOptionKind Kind() const { return kind; }
    const std::string& Category() const { return category; }
    const std::string& Name() const { return name; }
    // "Category/Name"; just the name for options without a category.
    std::string FullName() const;
    bool IsButton() const { return kind == DebugOptionKind::Button; }
    bool IsReadOnly() const { return !IsButton() && !access.set; }
    const std::vector<std::string>& Choices() const { return choices; }
    // "bool", "int", "float", "double", "string", "one of: A, B" or "button", for messages and the window.
    std::string KindText() const;

    // The current value (monostate for buttons).
    DebugValue Get() const;
    // The value as text: booleans "True"/"False", numbers in the shortest form that reads back the same,
    // choices by name.
    std::string GetText() const;
    // False when the value does not fit the kind (an int is taken for a float or double, and a choice takes
    // its name or its index), when the option is read-only, or for buttons.
    bool Set(const DebugValue& value);
    // Parses the text for the option's kind: booleans true/false/1/0/on/off/yes/no (any case), numbers in
    // the invariant form, choices by name (any case) or index.
    bool SetText(std::string_view text);
    // Runs a button's action; false for properties. A throwing action is logged and returns false.
    bool Invoke();

private:
    bool Assign(DebugValue value);

    DebugOptionKind kind;
    std::string category;
    std::string name;
    Access access;
    std::function<void()> action;
    std::vector<std::string> choices;
};

// Text forms shared with the command line and the window.
std::string DebugValueText(const DebugValue& value);

} // namespace engine
