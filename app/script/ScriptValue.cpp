/*
 * Builds the values script expressions yield, each pairing its data with the text to show. The
 * other number makers go through Number, then mark integers and booleans as whole, and FromJson
 * picks a maker by JSON type.
 */
#include "app/script/ScriptValue.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace app {

// Leaves the kind at its default, which Display reads as missing, and stores the reason in the
// text.
ScriptValue ScriptValue::Missing(std::string reason) {
    ScriptValue value;
    value.text_ = std::move(reason);
    return value;
}

ScriptValue ScriptValue::Number(double number, std::string display) {
    ScriptValue value;
    value.kind_ = Kind::Number;
    value.number_ = number;
    value.text_ = std::move(display);
    return value;
}

ScriptValue ScriptValue::Integer(long long value) {
    // A double holds every integer only up to 2^53: 9007199254740993 is held as 9007199254740992,
    // while the text keeps all digits.
    ScriptValue number = Number(static_cast<double>(value), std::to_string(value));
    number.whole_ = true;
    return number;
}

ScriptValue ScriptValue::Float(float value) { return Number(value, engine::Log::ToText(value)); }

ScriptValue ScriptValue::Bool(bool value) {
    ScriptValue number = Number(value ? 1.0 : 0.0, value ? "true" : "false");
    number.whole_ = true;
    return number;
}

ScriptValue ScriptValue::Text(std::string text) {
    ScriptValue value;
    value.kind_ = Kind::Text;
    value.text_ = std::move(text);
    return value;
}

ScriptValue ScriptValue::Triple(float x, float y, float z, bool angles) {
    ScriptValue value;
    value.kind_ = Kind::Triple;
    value.triple_ = {x, y, z};
    value.angles_ = angles;
    value.text_ = engine::Log::ToText(x) + "," + engine::Log::ToText(y) + "," + engine::Log::ToText(z);
    return value;
}

ScriptValue ScriptValue::FromJson(const nlohmann::json& value) {
    if (value.is_boolean()) return Bool(value.get<bool>());
    if (value.is_number_integer()) return Integer(value.get<long long>());
    // Reflected floats are 32-bit; printing them as such keeps 0.1 reading as 0.1.
    if (value.is_number_float()) return Float(value.get<float>());
    if (value.is_string()) return Text(value.get<std::string>());
    // Null, arrays and objects become their JSON text, so a null field reads as "null" and not as
    // missing.
    return Text(value.dump());
}

std::string ScriptValue::Display() const {
    if (kind_ == Kind::Missing) return "missing (" + text_ + ")";
    return text_;
}

}  // namespace app
