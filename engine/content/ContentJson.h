#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

// Reading the text of authored content files (scenes, templates, tables, art recipes,
// materials, app and service settings): JSON with comments allowed, never trusted.
namespace engine {

// The deepest nesting a content file may have. The shipped scenes nest about a dozen
// levels; a file past this is refused before it is parsed, so nothing that walks it
// recursively can run out of stack.
constexpr int kMaxContentNesting = 64;

// Reads and parses `file`. Throws ContentError naming the file when it is missing, not a
// regular file (a FIFO would block the read), cannot be read, nests deeper than
// kMaxContentNesting or is not JSON ("malformed JSON: ...").
nlohmann::json ReadContentJson(const std::filesystem::path& file);
// The same for text already read; `fileName` names it in errors.
nlohmann::json ParseContentJson(std::string_view text, const std::string& fileName);

}  // namespace engine
