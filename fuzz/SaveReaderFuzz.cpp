// Fuzzes the save file reader: any text either is refused as a whole or reads into values
// that, written back and read again, are the same values with nothing left unreadable.
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/save/SaveFormat.h"

namespace {

using engine::detail::SavedValue;
using engine::detail::SavedValues;

// Floats compare bit for bit, so a NaN read back counts as the same NaN.
bool SameValue(const SavedValue& a, const SavedValue& b) {
    if (a.index() != b.index()) return false;
    if (const float* fa = std::get_if<float>(&a)) {
        const float fb = std::get<float>(b);
        return std::bit_cast<uint32_t>(*fa) == std::bit_cast<uint32_t>(fb);
    }
    return a == b;
}

bool SameValues(const SavedValues& a, const SavedValues& b) {
    if (a.size() != b.size()) return false;
    for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib) {
        if (ia->first != ib->first || !SameValue(ia->second, ib->second)) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    SavedValues first;
    std::vector<std::string> unreadable;
    if (engine::detail::DecodeSaveFile(text, first, unreadable)) return 0;  // refused whole

    const std::string written = engine::detail::EncodeSaveFile(first);
    SavedValues second;
    std::vector<std::string> unreadableAgain;
    if (engine::detail::DecodeSaveFile(written, second, unreadableAgain)) std::abort();  // wrote what it cannot read
    if (!unreadableAgain.empty()) std::abort();                                          // wrote a bad entry
    if (!SameValues(first, second)) std::abort();                                        // a value changed
    if (engine::detail::EncodeSaveFile(second) != written) std::abort();                 // not stable
    return 0;
}
