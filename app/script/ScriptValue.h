#pragma once

#include <array>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace app {

// The value of a script expression as the driver prints and compares it: a number (bools
// are 1 and 0 but print as true and false), a text, a triple (a position, scale or angles,
// printed "x,y,z"), or missing (the object, component or key is not there now; the reason
// says which).
class ScriptValue {
public:
    enum class Kind { Missing, Number, Text, Triple };

    static ScriptValue Missing(std::string reason);
    // `display` is how the number prints (shortest exact form of a float, "true"/"false").
    static ScriptValue Number(double value, std::string display);
    static ScriptValue Integer(long long value);
    static ScriptValue Float(float value);
    static ScriptValue Bool(bool value);
    static ScriptValue Text(std::string text);
    // Three numbers; `angles` marks degrees, which compare the short way round the circle.
    static ScriptValue Triple(float x, float y, float z, bool angles = false);
    // A reflected field's shown value: numbers and bools become numbers, strings texts,
    // lists and records their compact JSON text.
    static ScriptValue FromJson(const nlohmann::json& value);

    Kind GetKind() const { return kind_; }
    bool IsMissing() const { return kind_ == Kind::Missing; }
    // The number (0 unless Kind::Number).
    double NumberValue() const { return number_; }
    // True for whole numbers read from ints and bools (compared exactly, not within a margin).
    bool IsWholeNumber() const { return whole_; }
    // Component 0..2 of a triple (0 for other kinds).
    double TripleValue(int axis) const { return triple_[static_cast<size_t>(axis)]; }
    bool IsAngles() const { return angles_; }
    // The printed form: the number's display, the text, or "missing (REASON)".
    std::string Display() const;

private:
    Kind kind_ = Kind::Missing;
    double number_ = 0.0;
    bool whole_ = false;
    bool angles_ = false;
    std::array<double, 3> triple_{};
    std::string text_;
};

}  // namespace app
