/*
 * Tests how components are added to objects and copied between them, with small Behaviour classes
 * declared here as the subjects. One test adds classes marked kOnePerObject and checks which
 * instance comes back and what is logged. The other two go through ComponentClass::AddCopy, once
 * for a copy that succeeds and once for copies that end in null. Each test constructs its own
 * Engine before it creates an object.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentClass.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"

using namespace engine;

namespace {

class Single : public Behaviour {
public:
    static constexpr bool kOnePerObject = true;
    void Awake() override { ++awakes; }
    int awakes = 0;
};

// Inherits the mark; a class of its own, so one of each fits on an object.
class DerivedSingle : public Single {};

class Many : public Behaviour {};

class Tuned : public Behaviour {
public:
    // The order here is the order SerializedFieldsOf reports. A member left out of the list keeps
    // its initialiser's value in a copy.
    static std::vector<SerializedField> SerializedFields() {
        return {{"speed", &Tuned::speed}, {"label", &Tuned::label}, {"target", &Tuned::target}};
    }
    float speed = 1.0f;
    std::string label = "default";
    Ref<GameObject> target;
    int runtimeCount = 0; // not serialised
};

// Inherits the base's list and adds nothing.
class MoreTuned : public Tuned {
public:
    bool extra = false;
};

class NeedsArgument : public Behaviour {
public:
    // With no default constructor, an instance cannot be built from its type alone, which is what
    // AddCopy would need; AddComponent works because the caller passes the argument.
    explicit NeedsArgument(int v) : value(v) {}
    int value;
};

} // namespace

TEST(ComponentClass, ASecondComponentOfAOnePerObjectClassIsRefused) {
    Engine engine;
    LogCapture log;
    auto& go = GameObject::Create("Holder");
    auto& first = go.AddComponent<Single>();
    auto& second = go.AddComponent<Single>();
    // A refused add still returns a reference, to the component already there, and does not run
    // its Awake again.
    EXPECT_EQ(&second, &first);
    EXPECT_EQ(go.GetComponents<Single>().size(), 1u);
    EXPECT_EQ(first.awakes, 1);
    EXPECT_EQ(log.Texts(LogLevel::Warning),
              (std::vector<std::string>{
                  "'Holder' already has one Single, the most its class allows; the second is not added"}));

    // Other classes, derived ones included, and other objects are not limited by it.
    go.AddComponent<DerivedSingle>();
    go.AddComponent<Many>();
    go.AddComponent<Many>();
    EXPECT_EQ(go.GetComponents<Many>().size(), 2u);
    EXPECT_EQ(&go.AddComponent<DerivedSingle>(), go.GetComponentExact<DerivedSingle>());
    GameObject::Create("Other").AddComponent<Single>();
    // Two warnings in all: the second Single on Holder and the repeated DerivedSingle, which
    // inherits the mark. The two Many and the Single on Other add none.
    EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 2u);

    // One on its way out leaves room for its replacement.
    Destroy(first);
    auto& replacement = go.AddComponent<Single>();
    EXPECT_NE(&replacement, &first);
    EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 2u);
}

TEST(ComponentClass, ACopyTakesTheSerialisedFieldsOnly) {
    Engine engine;
    auto& aim = GameObject::Create("Aim");
    auto& source = GameObject::Create("Source").AddComponent<MoreTuned>();
    source.speed = 4.5f;
    source.label = "copied";
    source.target = &aim;
    // Every value set on the source differs from its default, so a skipped field can be told from
    // a copied one: 7 here must read 0 in the copy.
    source.runtimeCount = 7;
    source.extra = true;

    auto& destination = GameObject::Create("Destination");
    Component* copy = ComponentClass::AddCopy(destination, source);
    ASSERT_NE(copy, nullptr);
    auto* tuned = destination.GetComponentExact<MoreTuned>();
    ASSERT_EQ(copy, tuned);
    EXPECT_EQ(tuned->speed, 4.5f);
    EXPECT_EQ(tuned->label, "copied");
    // The reference is copied as it is, so both components point at the same Aim object.
    EXPECT_EQ(tuned->target.Get(), &aim);
    EXPECT_EQ(tuned->runtimeCount, 0);
    EXPECT_FALSE(tuned->extra);

    std::vector<std::string> names;
    for (const SerializedField& field : ComponentClass::SerializedFieldsOf(typeid(MoreTuned)))
        names.push_back(field.Name());
    EXPECT_EQ(names, (std::vector<std::string>{"speed", "label", "target"}));
    EXPECT_TRUE(ComponentClass::SerializedFieldsOf(typeid(Many)).empty());
}

TEST(ComponentClass, CopiesThatCannotBeMadeAreNull) {
    Engine engine;
    LogCapture log;
    auto& source = GameObject::Create("Source");
    auto& destination = GameObject::Create("Destination");
    EXPECT_EQ(ComponentClass::AddCopy(destination, source.AddComponent<NeedsArgument>(3)), nullptr);
    EXPECT_EQ(log.Count("A NeedsArgument cannot be copied"), 1);
    // A one-per-object class already on the destination keeps the one there.
    auto& there = destination.AddComponent<Single>();
    there.awakes = 5;
    // Unlike AddComponent, AddCopy answers null here instead of the existing component. The 5
    // would change if that one were replaced or woken again.
    EXPECT_EQ(ComponentClass::AddCopy(destination, source.AddComponent<Single>()), nullptr);
    EXPECT_EQ(destination.GetComponents<Single>().size(), 1u);
    EXPECT_EQ(there.awakes, 5);
    EXPECT_EQ(destination.Components().size(), 2u); // the transform and the one there
}
