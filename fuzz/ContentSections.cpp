/*
 * Cuts one fuzz input into a scene, an art text and named templates and tables, then writes all
 * but the art as JSON files below a content folder. The split goes line by line and appends to
 * whichever section the last marker selected. The scratch folder is created on the first request,
 * shared by later calls in the process and removed at exit.
 */
#include "fuzz/ContentSections.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "engine/content/ContentName.h"

namespace fuzz {
namespace {

// A file the system refuses (a name too long for it) is left unwritten.
void WriteFile(const std::filesystem::path& file, const std::string& text) {
    std::error_code ignored;
    std::filesystem::create_directories(file.parent_path(), ignored);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// Never destroyed: the exit handler that removes the folder runs after static objects are gone.
const std::filesystem::path* scratchFolder = nullptr;

// Uses the overload that reports through an error code, because an exception leaving an exit
// handler would terminate the process.
void RemoveScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(*scratchFolder, ignored);
}

}  // namespace

const std::filesystem::path& ProcessScratchFolder(const std::string& prefix) {
    if (!scratchFolder) {
        // The process id keeps fuzzers running side by side out of each other's folders. Later
        // calls return this same path whatever prefix they pass.
        scratchFolder = new std::filesystem::path(std::filesystem::temp_directory_path() /
                                                  (prefix + "-" + std::to_string(::getpid())));
        std::error_code ignored;
        std::filesystem::remove_all(*scratchFolder, ignored);
        std::filesystem::create_directories(*scratchFolder);
        std::atexit(RemoveScratchFolder);
    }
    return *scratchFolder;
}

ContentSections SplitContentSections(std::string_view input) {
    ContentSections sections;
    // Lines before the first marker belong to the scene, so an input without markers is all scene.
    std::string* current = &sections.scene;
    std::string ignored;  // a template or table section whose name is not a plain name
    size_t start = 0;
    while (start < input.size()) {
        const size_t end = std::min(input.find('\n', start), input.size());
        const std::string_view line = input.substr(start, end - start);
        if (line == "#scene") {
            current = &sections.scene;
        } else if (line == "#art") {
            current = &sections.art;
        } else if (line.starts_with("#template ")) {
            const std::string name(line.substr(10));
            // A repeated name finds its existing entry, so the new lines continue the earlier
            // text.
            current = engine::IsPlainContentName(name) ? &sections.templates[name] : &ignored;
        } else if (line.starts_with("#table ")) {
            const std::string name(line.substr(7));
            current = engine::IsPlainContentName(name) ? &sections.tables[name] : &ignored;
        } else {
            current->append(line);
            // Restores the newline the split took away; a last line that had none gains one.
            current->push_back('\n');
        }
        start = end + 1;
    }
    return sections;
}

std::vector<std::filesystem::path> WriteContentSections(const ContentSections& sections,
                                                        const std::filesystem::path& contentRoot,
                                                        const std::string& sceneName) {
    std::vector<std::filesystem::path> written{std::filesystem::path("scenes") / (sceneName + ".json")};
    for (const auto& [name, text] : sections.templates)
        written.push_back(std::filesystem::path("templates") / (name + ".json"));
    for (const auto& [name, text] : sections.tables)
        written.push_back(std::filesystem::path("tables") / (name + ".json"));
    // Paths and texts are paired by position alone, so these writes must keep the order in which
    // the paths were listed above.
    size_t next = 0;
    WriteFile(contentRoot / written[next++], sections.scene);
    for (const auto& [name, text] : sections.templates) WriteFile(contentRoot / written[next++], text);
    for (const auto& [name, text] : sections.tables) WriteFile(contentRoot / written[next++], text);
    return written;
}

}  // namespace fuzz
