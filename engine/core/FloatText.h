#pragma once

#include <string>

namespace engine {

// Numbers as text that reads back to the same value, for logs and scripts.
//
// The standard library's float <charconv> does this, but libc++ before 14 (emscripten's)
// has only its integer half. Where the standard one is missing the printf family stands in,
// giving the same text; the stand-ins are always compiled so native tests can hold them to
// the standard ones.

// The shortest text that reads back as `v`, as std::to_chars writes it ("0.1", "1e+20").
std::string ShortestFloatText(float v);
std::string ShortestFloatText(double v);

// Reads all of [begin, end) as a decimal number as std::from_chars does (no leading space,
// sign "+" or hex); false when the text is not one number or is out of a double's range.
bool ReadFloatText(const char* begin, const char* end, double& value);

namespace detail {
std::string PrintfShortestFloatText(float v);
std::string PrintfShortestFloatText(double v);
bool StrtodReadFloatText(const char* begin, const char* end, double& value);
}  // namespace detail

}  // namespace engine
