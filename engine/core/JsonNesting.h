#pragma once

#include <optional>
#include <string>
#include <string_view>

// A bound on how deeply the text of a JSON document nests, checked on the raw text in one
// pass without parsing, so that nothing that later walks the document (the parser's tree,
// a copy, a dump, a recursive reader) can run out of stack on a hostile file.
namespace engine {

// The deepest nesting of arrays and objects in `text`: 0 for a bare scalar, 1 for "[]".
// Brackets inside strings and inside // or /* */ comments do not count. Stops counting
// once past `stopAbove`, so the answer is then only "more than stopAbove".
int JsonNestingDepth(std::string_view text, int stopAbove);

// nullopt when `text` nests at most `maxDepth` levels; otherwise a message saying so,
// e.g. "nested more than 32 levels deep".
std::optional<std::string> CheckJsonNesting(std::string_view text, int maxDepth);

}  // namespace engine
