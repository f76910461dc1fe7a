/*
 * Checks where an object's name is kept and what a rename affects. Game objects with equal names
 * share one counted text, components read and write the name of the object they are attached to,
 * and a copied material can be renamed apart from its original. SharedName::Count() is static
 * state, so the tests that use it take a reading first and compare against that, not against a
 * fixed number.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/NamedObject.h"
#include "engine/core/SharedName.h"
#include "engine/render/Material.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Destroy.h"
#include "engine/scene/GameObject.h"

using namespace engine;

namespace {

class Probe : public Behaviour {};

class Names : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so the engine exists before the body runs and
    // is destroyed after it.
    Engine engine;
};

TEST_F(Names, ObjectsOfOneNameShareItAndRenamingOneLeavesTheOthers) {
    const size_t before = SharedName::Count();
    GameObject& a = GameObject::Create("mover");
    GameObject& b = GameObject::Create("mover");
    GameObject& c = GameObject::Create("mover");
    EXPECT_EQ(SharedName::Count(), before + 1) << "one entry for one text";
    // Compares addresses, not characters, to show that both objects refer to the same stored
    // string.
    EXPECT_EQ(&a.Name(), &b.Name()) << "the text is kept once";

    b.SetName("leader");
    EXPECT_EQ(a.Name(), "mover");
    EXPECT_EQ(b.Name(), "leader");
    EXPECT_EQ(c.Name(), "mover");
    EXPECT_EQ(GameObject::Find("leader"), &b);
    // Two texts are now held: "mover" by a and c, and "leader" by b.
    EXPECT_EQ(SharedName::Count(), before + 2);

    DestroyImmediate(a);
    DestroyImmediate(c);
    EXPECT_EQ(SharedName::Count(), before + 1) << "the last bearer frees the text";
    b.SetName("");
    EXPECT_EQ(b.Name(), "");
    // An empty name takes no entry, so giving up "leader" brings the count back to its start.
    EXPECT_EQ(SharedName::Count(), before);
}

TEST_F(Names, SharedNamesCopyAndAssignWithoutLosingCount) {
    const size_t before = SharedName::Count();
    {
        SharedName one("tile");
        SharedName copy(one);
        SharedName moved(std::move(copy));
        SharedName other("other");
        other = one;
        // Self-assignment must keep the holder count balanced; an extra hold would keep "tile"
        // alive past this block and fail the last check.
        other = other;
        EXPECT_EQ(moved.Text(), "tile");
        EXPECT_EQ(other.Text(), "tile");
        EXPECT_EQ(copy.Text(), "");
        // Only "tile" is left, since "other" lost its single holder when it was assigned over.
        EXPECT_EQ(SharedName::Count(), before + 1);
        one = SharedName();
        EXPECT_EQ(SharedName::Count(), before + 1) << "still borne by the copies";
    }
    EXPECT_EQ(SharedName::Count(), before);
}

TEST_F(Names, AComponentsNameIsItsObjectsName) {
    GameObject& go = GameObject::Create("Hero");
    Probe& probe = go.AddComponent<Probe>();
    Component& transform = go.GetTransform();
    EXPECT_EQ(probe.Name(), "Hero");
    EXPECT_EQ(transform.Name(), "Hero");

    go.SetName("Villain");
    EXPECT_EQ(probe.Name(), "Villain");

    probe.SetName("Sidekick");
    EXPECT_EQ(go.Name(), "Sidekick");
    EXPECT_EQ(transform.Name(), "Sidekick");
    // Through the base, as a log line or a caller holding an Object reads it.
    const Object& asObject = probe;
    EXPECT_EQ(asObject.Name(), "Sidekick");
}

TEST_F(Names, AnUnattachedComponentHasNoName) {
    Probe loose;
    EXPECT_EQ(loose.Name(), "");
    loose.SetName("ignored");
    EXPECT_EQ(loose.Name(), "");
}

TEST_F(Names, AnAssetCopyKeepsTheNameUntilRenamedAndPlainObjectsHaveNone) {
    Material original("Shiny", "Standard");
    Material copy(original);
    EXPECT_EQ(copy.Name(), "Shiny");
    copy.SetName("Shiny (Instance)");
    EXPECT_EQ(original.Name(), "Shiny");
    EXPECT_EQ(copy.Name(), "Shiny (Instance)");

    // A bare Object has nowhere to keep a name: SetName is accepted and has no effect.
    Object plain;
    plain.SetName("nothing");
    EXPECT_EQ(plain.Name(), "");
}

} // namespace
