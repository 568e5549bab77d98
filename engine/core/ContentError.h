#pragma once

#include <stdexcept>
#include <string>

namespace engine {

// Bad authored content: names the file, the object path (with "#Type" for a component)
// and the field, so the author can find the place. Thrown only while content loads.
class ContentError : public std::runtime_error {
public:
    ContentError(const std::string& file, const std::string& place, const std::string& field,
                 const std::string& message)
        : std::runtime_error(Compose(file, place, field, message)) {}

private:
    static std::string Compose(const std::string& file, const std::string& place, const std::string& field,
                               const std::string& message) {
        std::string text = file;
        if (!place.empty()) text += ": " + place;
        if (!field.empty()) text += ": field \"" + field + "\"";
        return text + ": " + message;
    }
};

}  // namespace engine
