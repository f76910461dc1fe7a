/*
 * Checks how type_info is turned into readable names: the full name keeps namespaces and enclosing
 * classes, while the class name drops them.
 */
#include <string>
#include <typeinfo>
#include <vector>

#include <gtest/gtest.h>

#include "engine/di/TypeName.h"

namespace outer::inner {
class Service {};
template <class T, int N>
class Box {};
} // namespace outer::inner

namespace {
struct Hidden {
    struct Nested {};
};
} // namespace

TEST(TypeNameTest, ClassNamesLeaveOutEveryQualifier) {
    struct Case {
        const std::type_info& type;
        std::string full;
        std::string className;
    };
    // In the Box case qualifiers vanish inside the template argument too. Cutting the text after
    // its last "::" would leave "Service, 3>" instead of "Box<Service, 3>".
    const std::vector<Case> cases = {
        {typeid(outer::inner::Service), "outer::inner::Service", "Service"},
        {typeid(outer::inner::Box<outer::inner::Service, 3>), "outer::inner::Box<outer::inner::Service, 3>",
         "Box<Service, 3>"},
        {typeid(Hidden::Nested), "(anonymous namespace)::Hidden::Nested", "Nested"},
        {typeid(int), "int", "int"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::TypeNameOf(c.type), c.full);
        EXPECT_EQ(engine::ClassNameOf(c.type), c.className) << c.full;
    }
    EXPECT_EQ(engine::ClassName<outer::inner::Service>(), "Service");
}
