/*
 * Converts floating-point numbers to the shortest text that reads back as the same value, and
 * reads such text strictly. Where the standard library has floating-point charconv the public
 * functions use it; elsewhere they call the printf and strtod versions in detail, which imitate
 * its results. Those versions are compiled in both cases, so they can be called and compared even
 * where charconv is in use.
 */
#include "engine/core/FloatText.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <version>

// libstdc++ announces its float <charconv> with this macro; libc++ 13 does not have it.
#if defined(__cpp_lib_to_chars)
#define CHIBI_FLOAT_CHARCONV 1
#else
#define CHIBI_FLOAT_CHARCONV 0
#endif

namespace engine {
namespace {

#if CHIBI_FLOAT_CHARCONV
template <typename T>
std::string StandardShortest(T v) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
    // to_chars writes no terminating NUL, so the end of the text has to come from result.ptr.
    return std::string(buffer, result.ptr);
}
#endif

// The float overload must parse as float: "0.1" gives back 0.1f through strtof, but as a double it
// differs from 0.1f and more digits would be printed.
bool RoundTrips(const char* text, float v) { return std::strtof(text, nullptr) == v; }
bool RoundTrips(const char* text, double v) { return std::strtod(text, nullptr) == v; }

// The digits of `sci` ("-1.25e+03" -> "125") and its decimal exponent (3).
void SplitScientific(const std::string& sci, std::string& digits, int& exponent) {
    const size_t e = sci.find('e');
    for (size_t i = 0; i < e; ++i) {
        if (std::isdigit(static_cast<unsigned char>(sci[i]))) digits += sci[i];
    }
    exponent = std::atoi(sci.c_str() + e + 1);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
}

// `magnitude` is |v|: a whole number of more digits than the shortest ones is written exactly
// ("123456792", not "123456790"): as long, and nearer the value, which is what to_chars picks.
std::string FixedForm(const std::string& digits, int exponent, double magnitude) {
    const int count = static_cast<int>(digits.size());
    // A negative exponent needs one zero fewer than its size after the point: "125" with exponent
    // -3 becomes "0.00125".
    if (exponent < 0) return "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    if (count <= exponent + 1) {
        // The largest double has 309 digits before the point, so 400 characters are enough.
        char exact[400];
        std::snprintf(exact, sizeof exact, "%.0f", magnitude);
        return exact;
    }
    // Here the point falls inside the digits: "125" with exponent 1 is split after two digits into
    // "12.5".
    return digits.substr(0, static_cast<size_t>(exponent) + 1) + "." + digits.substr(static_cast<size_t>(exponent) + 1);
}

std::string ScientificForm(const std::string& digits, int exponent) {
    std::string out = digits.substr(0, 1);
    if (digits.size() > 1) out += "." + digits.substr(1);
    char tail[16];
    // The exponent has a sign and at least two digits, as to_chars writes it, and this length
    // counts when the two notations are compared.
    std::snprintf(tail, sizeof tail, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    return out + tail;
}

// The fewest significant digits that read back, then fixed or scientific notation,
// whichever is shorter (fixed on a tie), as std::to_chars chooses.
template <typename T>
std::string PrintfShortest(T v, int maxDigits) {
    // NaN has to be handled before the loop because it compares unequal to itself and would never
    // pass RoundTrips.
    if (std::isnan(v)) return std::signbit(v) ? "-nan" : "nan";
    if (std::isinf(v)) return v < 0 ? "-inf" : "inf";
    char sci[64] = "";
    for (int digits = 1; digits <= maxDigits; ++digits) {
        std::snprintf(sci, sizeof sci, "%.*e", digits - 1, static_cast<double>(v));
        if (RoundTrips(sci, v)) break;
    }
    std::string digits;
    int exponent = 0;
    SplitScientific(sci, digits, exponent);
    // The sign comes from signbit because negative zero is not less than zero; it gives "-0",
    // which keeps the sign when read back.
    const std::string sign = std::signbit(v) ? "-" : "";
    const std::string fixed = FixedForm(digits, exponent, std::fabs(static_cast<double>(v)));
    const std::string scientific = ScientificForm(digits, exponent);
    // 10000 is as long as "1e+04" and stays fixed, while 100000 is longer than "1e+05" and becomes
    // scientific.
    return sign + (fixed.size() <= scientific.size() ? fixed : scientific);
}

}  // namespace

namespace detail {

// Nine significant digits are enough to read back any float and seventeen any double, so the
// search ends with a text that round-trips.
std::string PrintfShortestFloatText(float v) { return PrintfShortest(v, 9); }
std::string PrintfShortestFloatText(double v) { return PrintfShortest(v, 17); }

bool StrtodReadFloatText(const char* begin, const char* end, double& value) {
    // strtod would accept a leading plus sign, leading spaces and hexadecimal, none of which
    // from_chars takes in its default format, so they are refused here and below.
    if (begin == end || *begin == '+' || std::isspace(static_cast<unsigned char>(*begin))) return false;
    const std::string text(begin, end);  // strtod needs the terminating NUL
    if (text.find_first_of("xX") != std::string::npos) return false;
    char* stop = nullptr;
    // strtod sets errno on a range error but doesn't clear it on success, so an old ERANGE would
    // otherwise reject a good number.
    errno = 0;
    const double parsed = std::strtod(text.c_str(), &stop);
    // The whole text has to be consumed: for "1.5x" parsing stops at the x and the read fails,
    // leaving value untouched.
    if (stop != text.c_str() + text.size() || errno == ERANGE) return false;
    value = parsed;
    return true;
}

}  // namespace detail

#if CHIBI_FLOAT_CHARCONV
std::string ShortestFloatText(float v) { return StandardShortest(v); }
std::string ShortestFloatText(double v) { return StandardShortest(v); }

// Use value only when this returns true: "1.5x" stores 1.5 and still fails, because ptr stops
// short of end.
bool ReadFloatText(const char* begin, const char* end, double& value) {
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    return ec == std::errc() && ptr == end && begin != end;
}
#else
std::string ShortestFloatText(float v) { return detail::PrintfShortestFloatText(v); }
std::string ShortestFloatText(double v) { return detail::PrintfShortestFloatText(v); }

bool ReadFloatText(const char* begin, const char* end, double& value) {
    return detail::StrtodReadFloatText(begin, end, value);
}
#endif

}  // namespace engine
