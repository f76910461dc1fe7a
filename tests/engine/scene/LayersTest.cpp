/*
 * Checks the mapping between layer names and numbers, and the masks built from names, before and
 * after Define adds a layer.
 */
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"

using namespace engine;

TEST(Layers, BuiltInNamesOnlyUntilAGameDefinesItsOwn) {
    struct Named {
        const char* name;
        int layer;
    };
    for (const Named& n : {Named{"Default", 0}, Named{"TransparentFX", 1}, Named{"Ignore Raycast", 2},
                           Named{"Water", 4}, Named{"UI", 5}}) {
        EXPECT_EQ(Layers::NameToLayer(n.name), n.layer) << n.name;
        EXPECT_EQ(Layers::LayerToName(n.layer), n.name);
    }
    EXPECT_EQ(Layers::NameToLayer("Evidence"), -1);
    EXPECT_EQ(Layers::LayerToName(20), "");
    EXPECT_EQ(Layers::Mask({"UI", "Evidence"}), 1 << 5) << "an unknown name adds nothing";

    // Define changes static state, so the checks for an unknown Evidence have to come before it.
    Layers::Define(20, "Evidence");
    // Neither 32 nor -1 is a valid shift for a 32-bit mask; both definitions are dropped and their
    // names still give -1.
    Layers::Define(32, "OutOfRange");
    Layers::Define(-1, "Negative");
    EXPECT_EQ(Layers::NameToLayer("Evidence"), 20);
    EXPECT_EQ(Layers::Mask({"UI", "Evidence"}), (1 << 5) | (1 << 20));
    EXPECT_EQ(Layers::NameToLayer("OutOfRange"), -1);
    EXPECT_EQ(Layers::NameToLayer("Negative"), -1);
}
