#pragma once

#include <string>

namespace engine {

class Object;

// A readable name for an object, in the form content uses for references:
// "/Road/Gate" for a game object, "/Canvas#UIManager" for a component, the asset's name
// for other objects, and "null" for none.
std::string DescribeObject(const Object* object);

}  // namespace engine
