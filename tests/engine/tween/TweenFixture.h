#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "tests/support/EngineTest.h"

namespace engine::testing {

// A plain engine object with a few values, the target of the generic property tweens.
class Dial : public Object {
public:
    float value = 0.0f;
    Vector3 vector;
    Color color = Color::White();

    static float GetValue(Object& o) { return static_cast<Dial&>(o).value; }
    static void SetValue(Object& o, float v) { static_cast<Dial&>(o).value = v; }
    static Vector3 GetVector(Object& o) { return static_cast<Dial&>(o).vector; }
    static void SetVector(Object& o, Vector3 v) { static_cast<Dial&>(o).vector = v; }
    static Color GetColor(Object& o) { return static_cast<Dial&>(o).color; }
    static void SetColor(Object& o, Color c) { static_cast<Dial&>(o).color = c; }
};

// A clean engine and tween pools for every test. What callbacks record lives in the
// fixture, so it outlives the tweens that the fixture clears.
class TweenTest : public testing_support::EngineTest {
protected:
    void TearDown() override {
        Tweens::Clear();
        EngineTest::TearDown();
    }

    static Transform& NewObject(const std::string& name, Vector3 position = Vector3::Zero()) {
        Transform& transform = GameObject::Create(name).GetTransform();
        transform.SetLocalPosition(position);
        return transform;
    }

    // Advances the tweens by `seconds` in steps of `step` (exact in binary by default).
    static void Run(float seconds, float step = 1.0f / 64.0f) {
        const long steps = std::lround(seconds / step);
        for (long i = 0; i < steps; ++i) Tweens::Advance(step);
    }

    // A callback that appends `word` to the fixture's journal.
    TweenCallback Note(std::string word) {
        return [this, word = std::move(word)] { journal.push_back(word); };
    }

    std::vector<std::string> journal;
};

// Names the cases of a parameterised test after their `name` field.
struct CaseName {
    template <typename Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& tested) const {
        return tested.param.name;
    }
};

inline void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Degrees between two orientations.
inline float DegreesBetween(Quaternion a, Quaternion b) { return Angle(a, b); }

}  // namespace engine::testing
