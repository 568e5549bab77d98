#pragma once

#include <optional>
#include <string>

#include "app/ScriptValue.h"

namespace app {

// "OP VALUE" of expect and until. When both the actual value and the expected word read as
// numbers ("true"/"false" read as 1 and 0) they compare numerically: whole numbers (ints,
// bools) against a whole number exactly, anything else equal within a millionth of the
// larger size (or of 1 below it), so a 32-bit float meets its decimal spelling; otherwise both
// compare as text, character by character. A missing value holds only for "== missing";
// "!= missing" holds for any value that is there.
class ScriptComparison {
public:
    enum class Op { Equal, NotEqual, Less, LessOrEqual, Greater, GreaterOrEqual };

    // "==", "!=", "<", "<=", ">", ">=", or nullopt for anything else.
    static std::optional<Op> ParseOp(const std::string& word);
    static std::string OpText(Op op);

    ScriptComparison(Op op, std::string expected) : op_(op), expected_(std::move(expected)) {}

    bool Holds(const ScriptValue& actual) const;
    // "OP VALUE", as the failure message quotes it.
    std::string Describe() const;

private:
    // Applies the operator to an ordering: negative, zero or positive.
    bool Apply(int order) const;

    Op op_;
    std::string expected_;
};

}  // namespace app
