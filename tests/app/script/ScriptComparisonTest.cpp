/*
 * Pins down how a script condition is judged: an operator is parsed from its text, combined with
 * the expected text and an optional tolerance, and then applied to a typed ScriptValue. The
 * value's kind and the form of the expected text decide whether the two are compared as numbers,
 * as text or as triples. The last test checks how values print, which is the form that failure
 * messages show.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/script/ScriptComparison.h"

using app::ScriptComparison;
using app::ScriptValue;
using Op = ScriptComparison::Op;

// Parsing and printing must round-trip, since Describe puts the operator back into messages. Near
// misses such as "=" and "=>" give an empty optional rather than the closest operator.
TEST(ScriptComparison, ReadsEveryOperatorAndNothingElse) {
    for (const char* word : {"==", "!=", "<", "<=", ">", ">=", "~"}) {
        const auto op = ScriptComparison::ParseOp(word);
        ASSERT_TRUE(op.has_value()) << word;
        EXPECT_EQ(ScriptComparison::OpText(*op), word);
    }
    for (const char* word : {"=", "=>", "<>", "eq", ""}) EXPECT_FALSE(ScriptComparison::ParseOp(word)) << word;
}

TEST(ScriptComparison, NumbersNumericallyTextAsText) {
    struct Case {
        ScriptValue actual;
        Op op;
        const char* expected;
        bool holds;
    };
    // The slack also matters for ordering: 0.35f is slightly below 0.35 as a double, so >= would
    // fail and a strict comparison could go wrong without it.
    const Case cases[] = {
        // numbers: 10 > 9 although "10" < "9" as text
        {ScriptValue::Integer(10), Op::Greater, "9", true},
        {ScriptValue::Integer(10), Op::Equal, "10.0", true},
        {ScriptValue::Integer(3), Op::LessOrEqual, "2", false},
        {ScriptValue::Integer(-2), Op::Less, "-1", true},
        // a 32-bit float meets its decimal spelling, but not a neighbour
        {ScriptValue::Float(0.1f), Op::Equal, "0.1", true},
        {ScriptValue::Float(0.35f), Op::GreaterOrEqual, "0.35", true},
        {ScriptValue::Float(0.35f), Op::Greater, "0.35", false},
        {ScriptValue::Float(0.1f), Op::Equal, "0.1001", false},
        {ScriptValue::Float(1e6f), Op::Equal, "1000000.5", true},  // within a millionth
        // whole numbers on both sides compare exactly, however large
        {ScriptValue::Integer(1000000), Op::NotEqual, "1000001", true},
        {ScriptValue::Integer(2000000000), Op::Less, "2000000001", true},
        // bools are 1 and 0, and the words true and false
        {ScriptValue::Bool(true), Op::Equal, "true", true},
        {ScriptValue::Bool(true), Op::Equal, "1", true},
        {ScriptValue::Bool(false), Op::NotEqual, "true", true},
        // a text that is a number compares as one
        {ScriptValue::Text("150"), Op::GreaterOrEqual, "99", true},
        // text compares character by character
        {ScriptValue::Text("Chibi Road"), Op::Equal, "Chibi Road", true},
        {ScriptValue::Text("Chibi Road"), Op::Equal, "chibi road", false},
        {ScriptValue::Text("abc"), Op::Less, "abd", true},
        {ScriptValue::Text("Stage : 3"), Op::NotEqual, "3", true},
        {ScriptValue::Integer(3), Op::Equal, "three", false},
        // missing never holds, except against the word missing
        {ScriptValue::Missing("gone"), Op::Equal, "0", false},
        {ScriptValue::Missing("gone"), Op::NotEqual, "0", false},
        {ScriptValue::Missing("gone"), Op::Equal, "missing", true},
        {ScriptValue::Integer(0), Op::Equal, "missing", false},
        {ScriptValue::Integer(0), Op::NotEqual, "missing", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ScriptComparison(c.op, c.expected).Holds(c.actual), c.holds)
            << c.actual.Display() << " " << ScriptComparison(c.op, c.expected).Describe();
    }
}

TEST(ScriptComparison, TriplesByComponentAndNearWithinItsTolerance) {
    // The tolerance matters for Near; the rows with == and != pass 0.
    struct Case {
        ScriptValue actual;
        Op op;
        const char* expected;
        double tolerance;
        bool holds;
    };
    const ScriptValue card = ScriptValue::Triple(0.0f, 3.5f, 232.0f);
    // An expected text with two or four components does not equal a triple, even when the leading
    // numbers agree.
    const Case cases[] = {
        {card, Op::Equal, "0,3.5,232", 0, true},
        {card, Op::Equal, "0,3.5,231", 0, false},
        {card, Op::NotEqual, "0,3.5,231", 0, true},
        {card, Op::Near, "0.05,3.5,232", 0.1, true},
        {card, Op::Near, "0,3.5,232.2", 0.1, false},  // one component out is enough
        {card, Op::Equal, "0,3.5", 0, false},
        {card, Op::Equal, "0,3.5,232,1", 0, false},
        // angles the short way round: 359.9 is 0.1 from 0
        {ScriptValue::Triple(359.9f, 0, 30, true), Op::Near, "0,0,30", 0.2, true},
        {ScriptValue::Triple(359.9f, 0, 30, false), Op::Near, "0,0,30", 0.2, false},
        // one number within a tolerance, or not
        {ScriptValue::Float(1.49f), Op::Near, "1.5", 0.01, true},
        {ScriptValue::Float(1.52f), Op::Near, "1.5", 0.01, false},
        {ScriptValue::Text("1.5"), Op::Near, "1.5", 0, true},
        {ScriptValue::Missing("gone"), Op::Near, "1.5", 10, false},
    };
    for (const Case& c : cases) {
        const ScriptComparison check(c.op, c.expected, c.tolerance);
        EXPECT_EQ(check.Holds(c.actual), c.holds) << c.actual.Display() << " " << check.Describe();
    }
    // The tolerance is part of the description, so a failed check shows how close the value had to
    // be.
    EXPECT_EQ(ScriptComparison(Op::Near, "1,2,3", 0.5).Describe(), "~ 1,2,3 within 0.5");
    // Whole components print without a decimal point, the way a script would spell them.
    EXPECT_EQ(card.Display(), "0,3.5,232");
}

TEST(ScriptValue, ShowsReflectedValuesAsTheyRead) {
    // JSON holds 0.1f widened to a double, about 0.10000000149; the display has to return to the
    // short float spelling.
    EXPECT_EQ(ScriptValue::FromJson(nlohmann::json(0.1f)).Display(), "0.1");
    EXPECT_EQ(ScriptValue::FromJson(nlohmann::json(42)).Display(), "42");
    EXPECT_EQ(ScriptValue::FromJson(nlohmann::json(true)).Display(), "true");
    EXPECT_EQ(ScriptValue::FromJson(nlohmann::json("Stage : 2")).Display(), "Stage : 2");
    EXPECT_EQ(ScriptValue::FromJson(nlohmann::json::array({1, 2})).Display(), "[1,2]");
    EXPECT_EQ(ScriptValue::Missing("no object /X").Display(), "missing (no object /X)");
}
