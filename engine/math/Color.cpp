/*
 * Reads colours from hex text and writes single channels back to bytes.
 */
#include "engine/math/Color.h"

#include <charconv>
#include <cmath>

namespace engine {

std::optional<Color> Color::FromHex(std::string_view text) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
    // Digits only: from_chars alone would also take a sign ("#-1...").
    if (text.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string_view::npos) return std::nullopt;
    int channels[4] = {0, 0, 0, 255};
    for (size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        // Pair i starts at character 1 + 2i: "#FF8000" gives 255, 128 and 0, and the missing
        // fourth pair leaves alpha at 255.
        const char* begin = text.data() + 1 + i * 2;
        std::from_chars(begin, begin + 2, channels[i], 16);
    }
    return FromBytes(channels[0], channels[1], channels[2], channels[3]);
}

uint8_t Color::ChannelToByte(float channel) {
    if (!(channel > 0.0f)) return 0;  // NaN too
    if (channel >= 1.0f) return 255;
    // A channel of 0.5 gives 127.5, which lround takes up to 128.
    return static_cast<uint8_t>(std::lround(channel * 255.0f));
}

}  // namespace engine
