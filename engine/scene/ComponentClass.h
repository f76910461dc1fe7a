#pragma once

#include <functional>
#include <string>
#include <typeindex>
#include <vector>

namespace engine {

class Component;
class GameObject;

// One field of a component class that the editor saves with a scene (the serialised mark): its name and
// how to copy it from one component of the class to another.
class SerializedField {
public:
    template <class T, class M>
    SerializedField(std::string fieldName, M T::*member)
        : name(std::move(fieldName)), copy([member](Component& to, const Component& from) {
              static_cast<T&>(to).*member = static_cast<const T&>(from).*member;
          }) {}

    const std::string& Name() const { return name; }
    // Both must be components of the class the field was declared for (or of a class derived from it).
    void Copy(Component& to, const Component& from) const { copy(to, from); }

private:
    std::string name;
    std::function<void(Component&, const Component&)> copy;
};

// What the engine knows of a component class beyond C++ itself. A class declares it with static members,
// found at compile time when a component of the class is first added:
//   static constexpr bool kOnePerObject = true;
//       at most one component of the class per object: a second AddComponent is refused with a warning
//       and answers the component already there (one marked for destruction does not count);
//   static std::vector<engine::SerializedField> SerializedFields();
//       the fields with the serialised mark, in declaration order (a class that adds fields to a base's
//       list includes the base's entries).
// Both are inherited by derived classes, as C++ looks them up.
class ComponentClass {
public:
    // The class's serialised fields; empty for a class that declares none, or of which no component has
    // been added yet.
    static const std::vector<SerializedField>& SerializedFieldsOf(std::type_index type);
    // Adds a component of source's exact class to destination and copies the serialised fields into it;
    // other fields keep their defaults. Null when the class cannot be made without arguments, or when
    // destination refuses a second one (the component already there is then left unchanged).
    static Component* AddCopy(GameObject& destination, const Component& source);

    template <class T>
    static constexpr bool IsOnePerObject() {
        if constexpr (requires { T::kOnePerObject; })
            return T::kOnePerObject;
        else
            return false;
    }

    // Engine use: records T's facts; AddComponent calls it once per class.
    template <class T>
    static bool Declare() {
        std::vector<SerializedField> fields;
        if constexpr (requires { T::SerializedFields(); }) fields = T::SerializedFields();
        std::function<Component*(GameObject&)> make;
        if constexpr (std::is_default_constructible_v<T>) make = &MakeOn<T>;
        Record(typeid(T), std::move(fields), std::move(make));
        return true;
    }

    // Engine use: the warning for a refused second component.
    static void RefuseSecond(const GameObject& owner, std::type_index type);

private:
    template <class T>
    static Component* MakeOn(GameObject& destination);
    static void Record(std::type_index type, std::vector<SerializedField> fields,
                       std::function<Component*(GameObject&)> make);
};

} // namespace engine
