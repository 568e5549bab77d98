#pragma once

#include <array>
#include <optional>
#include <string>

#include "app/script/ScriptValue.h"

namespace app {

// "OP VALUE" of expect and until. When both the actual value and the expected word read as
// numbers ("true"/"false" read as 1 and 0) they compare numerically: whole numbers (ints,
// bools) against a whole number exactly, anything else equal within a millionth of the
// larger size (or of 1 below it), so a 32-bit float meets its decimal spelling; otherwise both
// compare as text, character by character. A missing value holds only for "== missing";
// "!= missing" holds for any value that is there.
// A triple ("x,y,z") compares component by component, == and != as numbers do; angles
// compare the short way round the circle (359.9 is near 0). "~ VALUE TOLERANCE" holds when
// a number, or every component of a triple, is within TOLERANCE of VALUE.
class ScriptComparison {
public:
    enum class Op { Equal, NotEqual, Less, LessOrEqual, Greater, GreaterOrEqual, Near };

    // "==", "!=", "<", "<=", ">", ">=", "~", or nullopt for anything else.
    static std::optional<Op> ParseOp(const std::string& word);
    static std::string OpText(Op op);
    // Reads "x,y,z" into `value`; false for anything else.
    static bool ParseTriple(const std::string& text, std::array<double, 3>& value);

    // `tolerance` is used by Near only.
    ScriptComparison(Op op, std::string expected, double tolerance = 0.0)
        : op_(op), expected_(std::move(expected)), tolerance_(tolerance) {}

    bool Holds(const ScriptValue& actual) const;
    // "OP VALUE", as the failure message quotes it.
    std::string Describe() const;

private:
    // Applies the operator to an ordering: negative, zero or positive.
    bool Apply(int order) const;
    bool HoldsForTriple(const ScriptValue& actual) const;

    Op op_;
    std::string expected_;
    double tolerance_ = 0.0;
};

}  // namespace app
