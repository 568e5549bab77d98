#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

// A linear RGBA colour, each channel 0..1 (alpha 1 is opaque).
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    // From 0..255 channels, as written in art recipes.
    static constexpr Color FromBytes(int r, int g, int b, int a = 255) {
        return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
                static_cast<float>(a) / 255.0f};
    }

    // "#RRGGBB" or "#RRGGBBAA", hex digits of either case; nullopt for anything else.
    static std::optional<Color> FromHex(std::string_view text);
    // One channel as 0..255, rounded to nearest; values outside 0..1 (and NaN) are clamped.
    static uint8_t ChannelToByte(float channel);

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr bool operator==(const Color&) const = default;
};

}  // namespace engine
