#pragma once

#include <string>
#include <string_view>

#include "app/script/ScriptValue.h"

namespace engine {
class GameObject;
}

namespace app {

class ScriptLogWatch;

// A value a script reads from the running game:
//   Type.field        a reflected field or property of the first live component of Type
//   PATH#Type.field   the same on the object at PATH (an absolute path or a unique name)
//   active:PATH       1 when the object is active in the hierarchy, else 0
//   text:PATH         the text of the object's Text or WorldText
//   fill:PATH         the fill amount of the object's Image
//   store:KEY         the value saved under KEY
//   count:Type        live components of Type
//   children:PATH     the object's child count
//   pos:PATH          the object's world position as a triple "x,y,z"; localpos:PATH its
//                     position in its parent, scale:PATH its local scale, euler:PATH its
//                     world rotation as Euler angles in degrees (each 0..360). With .x, .y
//                     or .z after the path, that one number (pos:/Road/Card.z)
//   time, timescale   game seconds since start, the time scale
//   realtime, scene   real seconds since start, the active scene's name
//   log:TEXT          1 when a log line containing TEXT was written since the last log: read
// Objects, components and keys that are not there evaluate as missing; type and field names
// are checked when the expression is parsed.
class ScriptExpression {
public:
    // Reads `text`; throws ScriptError for an unknown form, type or field.
    static ScriptExpression Parse(std::string_view text);

    // The value now. Throws ScriptError when a name matches several objects.
    ScriptValue Evaluate(ScriptLogWatch& log) const;
    // The expression as written.
    const std::string& Text() const { return text_; }
    // True when the value is a triple (pos:, localpos:, scale:, euler: without an axis).
    bool IsTriple() const;

private:
    enum class Kind {
        Field,
        Active,
        Text,
        Fill,
        Store,
        Count,
        Children,
        Time,
        TimeScale,
        RealTime,
        SceneName,
        Log,
        Position,
        LocalPosition,
        Scale,
        Euler
    };

    ScriptExpression(Kind kind, std::string text) : kind_(kind), text_(std::move(text)) {}
    static ScriptExpression ParseField(std::string_view text);
    ScriptValue EvaluateField() const;
    ScriptValue EvaluateOnObject() const;
    ScriptValue EvaluateStore() const;
    ScriptValue EvaluatePlacement(const engine::GameObject& object) const;
    bool IsPlacement() const;

    Kind kind_;
    std::string text_;
    std::string where_;     // PATH or name of the object, when the form has one
    std::string typeName_;  // Type of Field and Count
    std::string field_;     // field of Field
    std::string argument_;  // KEY of Store, TEXT of Log
    int axis_ = -1;         // 0..2 for .x/.y/.z after a placement's path, else -1
};

}  // namespace app
