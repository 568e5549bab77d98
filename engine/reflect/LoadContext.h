#pragma once

#include <functional>
#include <string>

namespace engine {

class Object;

// What a field reader needs from the content loader: a place for error messages and a way
// to resolve references once every object of the file exists.
class LoadContext {
public:
    virtual ~LoadContext() = default;
    // Throws ContentError naming the file, the object path and `field`.
    [[noreturn]] virtual void Fail(const std::string& field, const std::string& message) = 0;
    // Resolves `reference` ("/Road/Gate", "/Canvas#UIManager", "template:Hammer",
    // "sprite:card03_High", "table:ChibiTable") after the whole file is built and passes
    // the object to `assign`, which returns an error text when the object does not fit.
    virtual void DeferReference(const std::string& field, const std::string& reference,
                                std::function<std::string(Object*)> assign) = 0;
};

// Old-to-new object mapping of a template copy: references inside the copied hierarchy
// are pointed at the copies, references outside it are kept.
class CopyContext {
public:
    virtual ~CopyContext() = default;
    // The copy of `original`, or `original` itself when it lies outside the template.
    virtual Object* Remap(Object* original) const = 0;
};

}  // namespace engine
