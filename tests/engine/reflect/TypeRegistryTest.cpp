/*
 * Pins down what the type registry does when registrations collide over a name or a type. The
 * tests call Add twice in a row and then look the result up by object, by typeid or by name. The
 * later Add wins, and the earlier entry must be gone from the lookups rather than linger as a
 * stale one. The captured log shows whether the collision was reported.
 */
#include <gtest/gtest.h>

#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Object.h"
#include "tests/support/EngineTest.h"

using engine::TypeRegistry;

namespace {

// Small reflected types; the registry lives for the whole test program, so each test
// registers names of its own.
class Lantern : public engine::Object {
public:
    int brightness = 0;
    int colour = 0;
};
class Torch : public engine::Object {};

void ReflectBrightness(engine::TypeBuilder<Lantern>& type) { type.Field("brightness", &Lantern::brightness); }
void ReflectColour(engine::TypeBuilder<Lantern>& type) { type.Field("colour", &Lantern::colour); }

using TypeRegistryTest = testing_support::EngineTest;

TEST_F(TypeRegistryTest, NameTakenByAnotherTypeLeavesTheEarlierTypeUnregistered) {
    TypeRegistry::Add<Lantern>("Light");
    TypeRegistry::Add<Torch>("Light");
    const Lantern lantern;
    const Torch torch;

    EXPECT_EQ(TypeRegistry::Of(lantern), nullptr);
    EXPECT_EQ(TypeRegistry::Find(typeid(Lantern)), nullptr);
    ASSERT_NE(TypeRegistry::Of(torch), nullptr);
    EXPECT_EQ(TypeRegistry::Of(torch), TypeRegistry::Find("Light"));
    // Taking a name from a different type is reported with the quoted name; the two tests below
    // expect no such message for a rename or a repeat.
    EXPECT_TRUE(LogContains("\"Light\""));
}

TEST_F(TypeRegistryTest, TypeAddedUnderANewNameDropsItsOldName) {
    TypeRegistry::Add<Lantern>("OldLantern");
    TypeRegistry::Add<Lantern>("NewLantern");
    const Lantern lantern;

    EXPECT_EQ(TypeRegistry::Find("OldLantern"), nullptr);
    ASSERT_NE(TypeRegistry::Of(lantern), nullptr);
    EXPECT_EQ(TypeRegistry::Of(lantern)->name, "NewLantern");
    EXPECT_FALSE(LogContains("\"NewLantern\""));
}

TEST_F(TypeRegistryTest, SameTypeAddedTwiceUnderOneNameReplacesTheEntry) {
    TypeRegistry::Add<Lantern>("Lamp", &ReflectBrightness);
    TypeRegistry::Add<Lantern>("Lamp", &ReflectColour);
    const Lantern lantern;

    const engine::TypeInfo* type = TypeRegistry::Of(lantern);
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type, TypeRegistry::Find("Lamp"));
    // The second builder function replaces the first one's fields and does not add to them, so
    // "brightness" is gone.
    EXPECT_NE(type->FindField("colour"), nullptr);
    EXPECT_EQ(type->FindField("brightness"), nullptr);
    EXPECT_FALSE(LogContains("\"Lamp\""));
}

}  // namespace
