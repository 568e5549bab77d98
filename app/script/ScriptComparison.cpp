/*
 * Decides whether a value read from the game satisfies an operator and an expected word. Holds
 * settles missing values first, passes triples to HoldsForTriple, then tries a numeric comparison
 * and falls back to text. Scalar comparisons are reduced to an ordering around zero, which Apply
 * turns into a verdict for the operator, while Near and triples test distances directly. Nothing
 * is changed by a comparison, so one object can be asked again and again.
 */
#include "app/script/ScriptComparison.h"

#include <algorithm>
#include <cmath>

#include "app/script/ScriptLine.h"
#include "engine/core/Log.h"

namespace app {
namespace {

// Numbers as the comparison reads them: plain numbers and the words true and false.
bool ReadNumber(const std::string& text, double& value) {
    if (text == "true") {
        value = 1.0;
        return true;
    }
    if (text == "false") {
        value = 0.0;
        return true;
    }
    return ParseScriptFloat(text, value);
}

// The allowance is relative above size 1 and absolute below it: 1000 and 1000.0005 are equal
// (0.001 allowed), while around 0 the gap may be at most 0.000001.
bool NearlyEqual(double a, double b) {
    const double scale = std::max({1.0, std::fabs(a), std::fabs(b)});
    return std::fabs(a - b) <= 1e-6 * scale;
}

// Orders two numbers; unless both are whole, NearlyEqual is their equality.
int CompareNumbers(double a, double b, bool whole) {
    // Equality is tested before the order, so a float 0.1, which widens to 0.10000000149,
    // satisfies "<= 0.1" and does not satisfy "> 0.1".
    if (whole ? a == b : NearlyEqual(a, b)) return 0;
    return a < b ? -1 : 1;
}

// a - b for numbers, or the shorter way round from b to a for angles in degrees.
double Difference(double a, double b, bool angles) {
    const double d = a - b;
    // std::remainder gives a result from -180 to 180: 359.9 against 0 becomes -0.1. The sign is
    // kept, so callers take the absolute value.
    return angles ? std::remainder(d, 360.0) : d;
}

}  // namespace

bool ScriptComparison::ParseTriple(const std::string& text, std::array<double, 3>& value) {
    size_t begin = 0;
    for (size_t axis = 0; axis < 3; ++axis) {
        const size_t comma = text.find(',', begin);
        // The first two components must end at a comma and the last must not, so "1,2" and
        // "1,2,3,4" are both refused.
        if ((axis < 2) == (comma == std::string::npos)) return false;
        const std::string part = text.substr(begin, axis < 2 ? comma - begin : std::string::npos);
        // On failure the earlier components may already be written, so `value` must not be used
        // after false.
        if (!ParseScriptFloat(part, value[axis])) return false;
        begin = comma + 1;
    }
    return true;
}

std::optional<ScriptComparison::Op> ScriptComparison::ParseOp(const std::string& word) {
    if (word == "==") return Op::Equal;
    if (word == "!=") return Op::NotEqual;
    if (word == "<") return Op::Less;
    if (word == "<=") return Op::LessOrEqual;
    if (word == ">") return Op::Greater;
    if (word == ">=") return Op::GreaterOrEqual;
    if (word == "~") return Op::Near;
    return std::nullopt;
}

std::string ScriptComparison::OpText(Op op) {
    switch (op) {
        case Op::Equal: return "==";
        case Op::NotEqual: return "!=";
        case Op::Less: return "<";
        case Op::LessOrEqual: return "<=";
        case Op::Greater: return ">";
        case Op::GreaterOrEqual: return ">=";
        case Op::Near: return "~";
    }
    return "?";
}

bool ScriptComparison::Apply(int order) const {
    switch (op_) {
        case Op::Equal: return order == 0;
        case Op::NotEqual: return order != 0;
        case Op::Less: return order < 0;
        case Op::LessOrEqual: return order <= 0;
        case Op::Greater: return order > 0;
        case Op::GreaterOrEqual: return order >= 0;
        case Op::Near: return order == 0;
    }
    return false;
}

bool ScriptComparison::Holds(const ScriptValue& actual) const {
    // The word "missing" is special only for == and !=; with the other operators it goes on as an
    // ordinary expected word.
    if (expected_ == "missing" && (op_ == Op::Equal || op_ == Op::NotEqual)) {
        return actual.IsMissing() == (op_ == Op::Equal);
    }
    // Every other comparison fails on a missing value, even "!= 5", so a check cannot pass just
    // because its object is absent.
    if (actual.IsMissing()) return false;
    if (actual.GetKind() == ScriptValue::Kind::Triple) return HoldsForTriple(actual);
    double expected = 0.0;
    if (op_ == Op::Near) {
        double shown = 0.0;
        if (!ReadNumber(expected_, expected)) return false;
        // A number is measured by its own value; other kinds count only when their displayed text
        // reads as a number.
        if (actual.GetKind() == ScriptValue::Kind::Number)
            return std::fabs(actual.NumberValue() - expected) <= tolerance_;
        return ReadNumber(actual.Display(), shown) && std::fabs(shown - expected) <= tolerance_;
    }
    if (ReadNumber(expected_, expected)) {
        int wholeExpected = 0;
        // Exact comparison needs both sides whole. It tells 10000000 from 10000001, which
        // NearlyEqual would treat as equal because it allows about 10 at that size.
        const bool bothWhole = ParseScriptInt(expected_, wholeExpected) || expected_ == "true" || expected_ == "false";
        if (actual.GetKind() == ScriptValue::Kind::Number) {
            return Apply(CompareNumbers(actual.NumberValue(), expected, bothWhole && actual.IsWholeNumber()));
        }
        double shown = 0.0;
        if (ReadNumber(actual.Display(), shown)) {
            int wholeShown = 0;
            return Apply(CompareNumbers(shown, expected, bothWhole && ParseScriptInt(actual.Display(), wholeShown)));
        }
    }
    // Reached when either side is not a number. The order is that of the characters, so "10" comes
    // before "9a".
    const int order = actual.Display().compare(expected_);
    return Apply(order < 0 ? -1 : (order == 0 ? 0 : 1));
}

bool ScriptComparison::HoldsForTriple(const ScriptValue& actual) const {
    std::array<double, 3> expected{};
    // An expected word that is not a triple fails for every operator, != included.
    if (!ParseTriple(expected_, expected)) return false;
    bool equal = true;
    for (int axis = 0; axis < 3; ++axis) {
        const double d =
            std::fabs(Difference(actual.TripleValue(axis), expected[static_cast<size_t>(axis)], actual.IsAngles()));
        const double scale =
            std::max({1.0, std::fabs(actual.TripleValue(axis)), std::fabs(expected[static_cast<size_t>(axis)])});
        // One axis out of range makes the triples unequal. Angles keep the scale of their raw
        // sizes: 359.9999 against 0 differs by 0.0001 and may differ by 0.00036, so == holds.
        equal = equal && d <= (op_ == Op::Near ? tolerance_ : 1e-6 * scale);
    }
    switch (op_) {
        case Op::Equal:
        case Op::Near: return equal;
        case Op::NotEqual: return !equal;
        default: return false;  // a triple has no order
    }
}

std::string ScriptComparison::Describe() const {
    if (op_ == Op::Near)
        return OpText(op_) + " " + expected_ + " within " + engine::Log::ToText(static_cast<float>(tolerance_));
    return OpText(op_) + " " + expected_;
}

}  // namespace app
