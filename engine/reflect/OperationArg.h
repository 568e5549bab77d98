/*
 * Carries one operation argument as a tagged value. The factories set `kind` with its matching
 * member, and the numeric ones fill both number members, so either can be read.
 */
#pragma once

#include <string>

namespace engine {

class Object;

// The argument of a named operation: none, an int, a float, a string or an object.
struct OperationArg {
    enum class Kind { None, Int, Float, String, Object };

    Kind kind = Kind::None;
    int intValue = 0;
    float floatValue = 0.0f;
    std::string stringValue;
    // A plain pointer that the argument does not own or delete.
    Object* objectValue = nullptr;

    static OperationArg None() { return {}; }
    static OperationArg Int(int v) {
        OperationArg a;
        a.kind = Kind::Int;
        a.intValue = v;
        // Floats hold whole numbers exactly up to 16777216; larger ones may be rounded here.
        a.floatValue = static_cast<float>(v);
        return a;
    }
    static OperationArg Float(float v) {
        OperationArg a;
        a.kind = Kind::Float;
        a.floatValue = v;
        // The cast drops the fraction: 2.7 gives 2 and -2.7 gives -2.
        a.intValue = static_cast<int>(v);
        return a;
    }
    static OperationArg String(std::string v) {
        OperationArg a;
        a.kind = Kind::String;
        a.stringValue = std::move(v);
        return a;
    }
    static OperationArg ObjectRef(Object* v) {
        OperationArg a;
        a.kind = Kind::Object;
        a.objectValue = v;
        return a;
    }
};

}  // namespace engine
