/*
 * Decides whether a script's expectation holds for a value. Holds reduces both sides to an
 * ordering of -1, 0 or 1, by number where both read as numbers and by text otherwise, and Apply
 * tests that ordering against the operator. Both routes end in Apply, so an operator means the
 * same for numbers and text.
 */
#include "app/ScriptComparison.h"

#include <algorithm>
#include <cmath>

#include "app/ScriptLine.h"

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

bool NearlyEqual(double a, double b) {
    // The tolerance grows with the values but never falls below 1e-6: 1000 and 1000.0005 differ by
    // 0.0005, within the 0.001 allowed.
    const double scale = std::max({1.0, std::fabs(a), std::fabs(b)});
    return std::fabs(a - b) <= 1e-6 * scale;
}

// Orders two numbers; unless both are whole, NearlyEqual is their equality.
int CompareNumbers(double a, double b, bool whole) {
    // Equality is settled first, so nearly equal values are neither less nor greater. Whole
    // numbers need the exact test: 2000000 and 2000001 would otherwise count as equal.
    if (whole ? a == b : NearlyEqual(a, b)) return 0;
    return a < b ? -1 : 1;
}

}  // namespace

std::optional<ScriptComparison::Op> ScriptComparison::ParseOp(const std::string& word) {
    if (word == "==") return Op::Equal;
    if (word == "!=") return Op::NotEqual;
    if (word == "<") return Op::Less;
    if (word == "<=") return Op::LessOrEqual;
    if (word == ">") return Op::Greater;
    if (word == ">=") return Op::GreaterOrEqual;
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
    }
    return false;
}

bool ScriptComparison::Holds(const ScriptValue& actual) const {
    // Only == and != give the word "missing" its special meaning; with other operators it is
    // ordinary text.
    if (expected_ == "missing" && (op_ == Op::Equal || op_ == Op::NotEqual)) {
        return actual.IsMissing() == (op_ == Op::Equal);
    }
    // This comes before any comparison, so even "!= 5" fails for a missing value.
    if (actual.IsMissing()) return false;
    double expected = 0.0;
    if (ReadNumber(expected_, expected)) {
        int wholeExpected = 0;
        // Only the success of the parse matters here; the parsed integer is not used.
        const bool bothWhole = ParseScriptInt(expected_, wholeExpected) || expected_ == "true" || expected_ == "false";
        if (actual.GetKind() == ScriptValue::Kind::Number) {
            return Apply(CompareNumbers(actual.NumberValue(), expected, bothWhole && actual.IsWholeNumber()));
        }
        // Values of other kinds still compare as numbers when their displayed text reads as one,
        // so "true" meets an expected 1.
        double shown = 0.0;
        if (ReadNumber(actual.Display(), shown)) {
            int wholeShown = 0;
            return Apply(CompareNumbers(shown, expected, bothWhole && ParseScriptInt(actual.Display(), wholeShown)));
        }
    }
    // Text order is not numeric order: 10 against "9a" is less, because '1' sorts before '9'.
    const int order = actual.Display().compare(expected_);
    return Apply(order < 0 ? -1 : (order == 0 ? 0 : 1));
}

std::string ScriptComparison::Describe() const { return OpText(op_) + " " + expected_; }

}  // namespace app
