/*
 * Loads a content file's text and parses it, reporting problems with the path, the nesting or the
 * syntax as a ContentError. ReadContentJson examines the path first and then hands the whole text
 * to ParseContentJson, which also serves callers that already hold the text.
 */
#include "engine/content/ContentJson.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/ContentError.h"
#include "engine/core/JsonNesting.h"

namespace engine {

nlohmann::json ReadContentJson(const std::filesystem::path& file) {
    const std::string fileName = file.string();
    // With an error code the status call reports failure without throwing a filesystem_error, so
    // the caller gets a ContentError here too.
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(file, ec);
    if (ec || !std::filesystem::exists(status)) {
        throw ContentError(fileName, "", "", "the file does not exist or cannot be read");
    }
    if (!std::filesystem::is_regular_file(status)) throw ContentError(fileName, "", "", "is not a regular file");
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ContentError(fileName, "", "", "the file does not exist or cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    return ParseContentJson(text.str(), fileName);
}

nlohmann::json ParseContentJson(std::string_view text, const std::string& fileName) {
    if (auto tooDeep = CheckJsonNesting(text, kMaxContentNesting)) throw ContentError(fileName, "", "", *tooDeep);
    try {
        // The arguments after the text mean no callback, exceptions on, and comments skipped.
        return nlohmann::json::parse(text, nullptr, true, true);
    } catch (const nlohmann::json::exception& error) {
        // Syntax errors and numbers too large for a double alike.
        throw ContentError(fileName, "", "", std::string("malformed JSON: ") + error.what());
    }
}

}  // namespace engine
