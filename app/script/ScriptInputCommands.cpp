/*
 * Adds the pointer commands and the call command to the driver. Each reads and checks its
 * arguments while the script is prepared and returns an action; objects and the screen size are
 * looked up only when that action runs, because earlier lines may change them. Press, move and
 * release share one remembered pointer place, which drag neither reads nor changes. Click acts on
 * the button directly without moving the pointer, and call goes through the type registry.
 */
#include <algorithm>
#include <cmath>
#include <memory>
#include <typeinfo>

#include "app/script/ScriptCommands.h"
#include "app/script/ScriptDriver.h"
#include "app/script/ScriptError.h"
#include "app/script/ScriptObjects.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/math/Vector2.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"

// The pointer and call commands of the script driver (see ScriptCommands.h).
namespace app {
namespace {

float Fraction(const ScriptLine& line, int index, const char* what) {
    const float value = line.FloatArgument(index, what);
    // Both ends are allowed, so 0 and 1 name the edges of the screen.
    if (value < 0.0f || value > 1.0f) throw ScriptError(std::string(what) + " must be a fraction of the screen, 0..1");
    return value;
}

// Screen fractions (y from the top) to input pixels (origin bottom left, y up).
engine::Vector2 ScreenPixels(float x, float yFromTop) {
    // On a screen of 1000 by 500, x 0.25 and y 0.1 from the top give the pixel (250, 450).
    return {x * static_cast<float>(engine::Screen::Width()),
            (1.0f - yFromTop) * static_cast<float>(engine::Screen::Height())};
}

// Where press and move last put the pointer, as screen fractions; release lets go there.
struct PointerPlace {
    // The middle of the screen is used when a release runs before any press or move.
    float x = 0.5f;
    float y = 0.5f;
};

// Serves both press and move, which do the same: the pointer is down at the given point.
ScriptDriver::Action Pointer(const ScriptLine& line, const std::shared_ptr<PointerPlace>& place) {
    line.RequireArguments(2, 2, line.Command() + " X Y");
    const float x = Fraction(line, 0, "X");
    const float y = Fraction(line, 1, "Y");
    // The place is recorded when the action runs, not when the line is read, so a release uses the
    // last press or move that was carried out.
    return [x, y, place] {
        *place = {x, y};
        engine::Input::SetPointerState(true, ScreenPixels(x, y));
    };
}

ScriptDriver::Action Drag(ScriptDriver& driver, const ScriptLine& line) {
    line.RequireArguments(3, 3, "drag X0 X1 SECONDS");
    const float from = Fraction(line, 0, "X0");
    const float to = Fraction(line, 1, "X1");
    const float seconds = line.SecondsArgument(2);
    if (seconds <= 0.0f) throw ScriptError("SECONDS must be more than 0");
    // Rounds up to whole frames: 0.11 s is 6.6 frames and takes 7 moves. The small slack keeps a
    // rounding error from turning 0.1 s, which is 6 frames, into 7. At least one move is made
    // however short the time.
    const int moves = std::max(1, static_cast<int>(std::ceil(seconds / engine::Engine::kHeadlessFrameSeconds - 1e-4f)));
    return [&driver, from, to, moves] {
        // The press gets a frame of its own before the first move, as does the release at the end,
        // so a drag of 6 moves takes 8 frames. The height stays at the middle of the screen.
        engine::Input::SetPointerState(true, ScreenPixels(from, 0.5f));
        driver.StepFrames(1);
        for (int i = 1; i <= moves; ++i) {
            // Counting from 1 makes t end at 1, so the pointer is at X1 before it is released; 4
            // moves use 0.25, 0.5, 0.75 and 1.
            const float t = static_cast<float>(i) / static_cast<float>(moves);
            engine::Input::SetPointerState(true, ScreenPixels(from + (to - from) * t, 0.5f));
            driver.StepFrames(1);
        }
        engine::Input::SetPointerState(false, ScreenPixels(to, 0.5f));
        driver.StepFrames(1);
    };
}

engine::GameObject& RequireObject(const std::string& where) {
    engine::GameObject* object = ScriptObjects::FindOne(where);
    // An absent object is an error here, unlike in an expression, since there is nothing to act
    // on.
    if (object == nullptr) throw ScriptError("no object \"" + where + "\"");
    return *object;
}

ScriptDriver::Action Click(ScriptDriver& driver, const ScriptLine& line) {
    line.RequireArguments(1, 1, "click PATH");
    const std::string& where = line.Argument(0);
    // Captures copies of the line and the path, because the action runs after Prepare's loop over
    // the lines has ended.
    return [&driver, line, where] {
        engine::Button* button = RequireObject(where).GetComponent<engine::Button>();
        // A missing object or button stops the script, while a button that refuses the click
        // counts as one failure and the script goes on.
        if (button == nullptr) throw ScriptError("\"" + where + "\" has no Button");
        if (button->Click()) {
            driver.Pass();
        } else {
            driver.Fail(line, "click " + where + ": the button is hidden, disabled or not interactable");
        }
    };
}

// "TARGET.Operation": TARGET is Type, PATH#Type or PATH#GameObject.
struct CallTarget {
    std::string where;  // "" for the first live component of the type
    std::string typeName;
    std::string operation;
    engine::OperationArg::Kind argument = engine::OperationArg::Kind::None;
};

CallTarget ReadCallTarget(const std::string& text) {
    // The last dot starts the operation, so the path may contain dots: "/A.b#Type.Operation"
    // splits into "/A.b#Type" and "Operation".
    const size_t dot = text.rfind('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == text.size()) {
        throw ScriptError("expected TARGET.Operation, not \"" + text + "\"");
    }
    CallTarget target;
    std::string typeName = text.substr(0, dot);
    if (const size_t hash = typeName.rfind('#'); hash != std::string::npos) {
        target.where = typeName.substr(0, hash);
        typeName = typeName.substr(hash + 1);
        if (target.where.empty()) throw ScriptError("nothing before '#' in \"" + text + "\"");
    }
    const engine::TypeInfo& type = ScriptObjects::RequireType(typeName);
    const bool isGameObject = type.type == typeid(engine::GameObject);
    // An empty path means the first live component, and a GameObject is not a component, so it
    // must be named by its path.
    if (isGameObject && target.where.empty()) throw ScriptError("GameObject operations need PATH#GameObject");
    target.typeName = type.name;
    target.operation = text.substr(dot + 1);
    const engine::OperationInfo* operation = type.FindOperation(target.operation);
    if (operation == nullptr) throw ScriptError(type.name + " has no operation \"" + target.operation + "\"");
    // Kept so that ReadArgument can check ARG before the first frame.
    target.argument = operation->argument;
    return target;
}

// The object a call goes to; throws ScriptError when it is not there now.
engine::Object& ResolveCallObject(const std::string& where, const std::string& typeName) {
    const engine::TypeInfo& type = ScriptObjects::RequireType(typeName);
    if (where.empty()) {
        FoundComponent found = ScriptObjects::FirstLive(type);
        if (!found) throw ScriptError("no live " + typeName);
        return *found.component;
    }
    engine::GameObject& object = RequireObject(where);
    // The type GameObject stands for the object itself, so no component is looked for.
    if (type.type == typeid(engine::GameObject)) return object;
    FoundComponent found = ScriptObjects::ComponentOn(object, type);
    if (!found) throw ScriptError("no " + typeName + " on \"" + where + "\"");
    return *found.component;
}

// An object argument: PATH, a unique name, or PATH#Type for a component.
engine::Object& ResolveObjectArgument(const std::string& text) {
    const size_t hash = text.rfind('#');
    if (hash == std::string::npos) return RequireObject(text);
    // The type name after '#' is checked only now, when the call runs. With nothing before the '#'
    // the first live component of the type is used.
    return ResolveCallObject(text.substr(0, hash), text.substr(hash + 1));
}

// Reads ARG for the operation's kind of argument; object arguments resolve when the call runs.
engine::OperationArg ReadArgument(const ScriptLine& line, engine::OperationArg::Kind kind) {
    using Kind = engine::OperationArg::Kind;
    // Call has already limited the line to one or two arguments; index 0 is the target and index 1
    // is ARG.
    const bool given = line.ArgumentCount() == 2;
    if (kind == Kind::None) {
        if (given) throw ScriptError("the operation takes no argument");
        return engine::OperationArg::None();
    }
    if (!given) throw ScriptError("the operation needs an argument");
    switch (kind) {
        case Kind::Int: return engine::OperationArg::Int(line.IntArgument(1, "ARG"));
        case Kind::Float: return engine::OperationArg::Float(line.FloatArgument(1, "ARG"));
        // Covers object arguments too: their text is kept as a string until Call resolves it.
        default: return engine::OperationArg::String(line.Argument(1));
    }
}

ScriptDriver::Action Call(const ScriptLine& line) {
    line.RequireArguments(1, 2, "call TARGET.Operation [ARG]");
    const CallTarget target = ReadCallTarget(line.Argument(0));
    const engine::OperationArg parsed = ReadArgument(line, target.argument);
    return [target, parsed] {
        // Works on a copy, since the captured argument is const inside the lambda and has to keep
        // its text.
        engine::OperationArg arg = parsed;
        if (target.argument == engine::OperationArg::Kind::Object) {
            arg = engine::OperationArg::ObjectRef(&ResolveObjectArgument(parsed.stringValue));
        }
        const std::string error =
            engine::TypeRegistry::Invoke(ResolveCallObject(target.where, target.typeName), target.operation, arg);
        // Invoke reports a failure as text. The exception carries no line number, and the driver
        // adds the one it is running.
        if (!error.empty()) throw ScriptError(error);
    };
}

}  // namespace

void AddPointerCommands(ScriptDriver& driver) {
    // The three closures and their actions own the place together, so it lives as long as any of
    // them does.
    auto place = std::make_shared<PointerPlace>();
    driver.AddCommand("press", [place](const ScriptLine& line) { return Pointer(line, place); });
    driver.AddCommand("move", [place](const ScriptLine& line) { return Pointer(line, place); });
    driver.AddCommand("release", [place](const ScriptLine& line) -> ScriptDriver::Action {
        line.RequireArguments(0, 0, "release");
        return [place] { engine::Input::SetPointerState(false, ScreenPixels(place->x, place->y)); };
    });
    // Holding the driver by reference works because the driver itself stores these closures.
    driver.AddCommand("drag", [&driver](const ScriptLine& line) { return Drag(driver, line); });
    driver.AddCommand("click", [&driver](const ScriptLine& line) { return Click(driver, line); });
}

// Needs no driver, because a call counts neither as a pass nor as a failure; when it goes wrong it
// stops the script.
void AddCallCommands(ScriptDriver& driver) { driver.AddCommand("call", Call); }

}  // namespace app
