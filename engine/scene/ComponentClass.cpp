/*
 * Keeps one process-wide table, keyed by exact class, that holds a component class's serialised
 * fields and a function that adds such a component to an object. AddComponent fills it through
 * Declare and Record; AddCopy reads it to add a component of the source's class and then copies
 * the listed fields across. A single mutex guards the table and is not held while a component is
 * being made.
 */
#include "engine/scene/ComponentClass.h"

#include <map>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/di/TypeName.h"
#include "engine/scene/GameObject.h"

namespace engine {

namespace {

struct ClassFacts {
    std::vector<SerializedField> fields;
    std::function<Component*(GameObject&)> make;
};

// Classes are facts of the program, so the table lives for the process.
struct ClassTable {
    std::mutex lock;
    std::map<std::type_index, ClassFacts> classes;
};

ClassTable& Table() {
    static ClassTable table;
    return table;
}

} // namespace

void ComponentClass::Record(std::type_index type, std::vector<SerializedField> fields,
                            std::function<Component*(GameObject&)> make) {
    ClassTable& table = Table();
    std::lock_guard guard(table.lock);
    // The first record of a class wins and a repeat changes nothing, which keeps the references
    // handed out by SerializedFieldsOf valid.
    table.classes.try_emplace(type, ClassFacts{std::move(fields), std::move(make)});
}

const std::vector<SerializedField>& ComponentClass::SerializedFieldsOf(std::type_index type) {
    static const std::vector<SerializedField> none;
    ClassTable& table = Table();
    std::lock_guard guard(table.lock);
    auto it = table.classes.find(type);
    // Entries are never removed or replaced, so the reference outlives the lock.
    return it == table.classes.end() ? none : it->second.fields;
}

Component* ComponentClass::AddCopy(GameObject& destination, const Component& source) {
    const std::type_index type = source.ExactType();
    // The function is copied out and called after the lock is released: adding a component can
    // reach Record, which takes the same non-recursive mutex.
    std::function<Component*(GameObject&)> make;
    {
        ClassTable& table = Table();
        std::lock_guard guard(table.lock);
        auto it = table.classes.find(type);
        if (it != table.classes.end()) make = it->second.make;
    }
    // Empty both for a class never recorded and for one recorded without a default constructor.
    if (!make) {
        Log::Error("A " + ClassNameOf(type) + " cannot be copied: the class is not made without arguments");
        return nullptr;
    }
    Component* copy = make(destination);
    if (!copy) return nullptr;
    for (const SerializedField& field : SerializedFieldsOf(type))
        field.Copy(*copy, source);
    return copy;
}

void ComponentClass::RefuseSecond(const GameObject& owner, std::type_index type) {
    Log::Warning("'" + owner.Name() + "' already has one " + ClassNameOf(type) +
                     ", the most its class allows; the second is not added",
                 &owner);
}

} // namespace engine
