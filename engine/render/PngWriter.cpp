/*
 * Turns a block of RGBA pixels into a complete PNG and saves it. Encode filters the rows, Deflate
 * compresses the filtered bytes, and PutChunk wraps the result with its length and CRC. The
 * compressor finds only repeats of the byte just before, which the row filter makes common in flat
 * pictures; noisy ones gain little and may grow. Write checks the sizes, while Encode expects them
 * to match already.
 */
#include "engine/render/PngWriter.h"

#include <array>
#include <fstream>
#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Passing an earlier result as `crc` continues it over more data, since the inversion on the way
// in undoes the one on the way out.
uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc = 0) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    crc = ~crc;
    for (size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

uint32_t Adler32(const std::vector<uint8_t>& data) {
    uint32_t a = 1, b = 0;
    for (uint8_t byte : data) {
        // Reducing at each byte keeps both sums below 65521, so each fits its half of the result.
        // A single byte 1 gives a = 2, b = 2 and the checksum 0x00020002.
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    return (b << 16) | a;
}

// Deflate bit stream, least significant bit first.
class BitWriter {
public:
    void Bits(uint32_t value, int count) {
        for (int i = 0; i < count; ++i) Bit((value >> i) & 1u);
    }
    // Huffman codes are sent most significant bit first.
    void Code(uint32_t code, int length) {
        for (int i = length - 1; i >= 0; --i) Bit((code >> i) & 1u);
    }
    std::vector<uint8_t> Finish() {
        // A partly filled last byte goes out with its upper bits zero. The buffer is moved out, so
        // the writer is spent after this call.
        if (used_) out_.push_back(current_);
        return std::move(out_);
    }

private:
    void Bit(uint32_t bit) {
        current_ = static_cast<uint8_t>(current_ | (bit << used_));
        if (++used_ == 8) {
            out_.push_back(current_);
            current_ = 0;
            used_ = 0;
        }
    }
    std::vector<uint8_t> out_;
    uint8_t current_ = 0;
    int used_ = 0;
};

// Fixed Huffman code of a literal/length symbol.
void WriteSymbol(BitWriter& w, int symbol) {
    // Code lengths differ by range: symbol 0 is 0x30 in 8 bits, 144 is 0x190 in 9, 256 is seven
    // zeros and 280 is 0xC0 in 8.
    if (symbol < 144) w.Code(static_cast<uint32_t>(0x30 + symbol), 8);
    else if (symbol < 256) w.Code(static_cast<uint32_t>(0x190 + symbol - 144), 9);
    else if (symbol < 280) w.Code(static_cast<uint32_t>(symbol - 256), 7);
    else w.Code(static_cast<uint32_t>(0xC0 + symbol - 280), 8);
}

void WriteRun(BitWriter& w, int length) {
    static constexpr int kBase[] = {3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 15, 17, 19, 23, 27, 31,
                                    35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
    static constexpr int kExtra[] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2,
                                     3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
    // The search goes down from the longest base and needs a length from 3 to 258; a smaller one
    // would run off the front of the table. Length 20 stops at base 19, code 12: symbol 269, then
    // the remainder 1 in two extra bits.
    int code = 28;
    while (kBase[code] > length) --code;
    WriteSymbol(w, 257 + code);
    w.Bits(static_cast<uint32_t>(length - kBase[code]), kExtra[code]);
    w.Code(0, 5);  // distance 1: repeat the previous byte
}

// One fixed-Huffman block; repeats of the previous byte become back-references.
std::vector<uint8_t> Deflate(const std::vector<uint8_t>& data) {
    BitWriter w;
    w.Bits(1, 1);  // final block
    w.Bits(1, 2);  // fixed codes
    size_t i = 0;
    while (i < data.size()) {
        WriteSymbol(w, data[i]);
        // Counts repeats after the literal just written, up to 258, the longest one reference can
        // hold: 600 equal bytes become 1 + 258, 1 + 258 and 1 + 81. Fewer than three repeats are
        // left to the outer loop, which writes them as literals.
        size_t run = 0;
        while (i + 1 + run < data.size() && data[i + 1 + run] == data[i] && run < 258) ++run;
        i += 1;
        while (run >= 3) {
            const int length = static_cast<int>(std::min<size_t>(run, 258));
            WriteRun(w, length);
            i += static_cast<size_t>(length);
            run -= static_cast<size_t>(length);
        }
    }
    WriteSymbol(w, 256);
    return w.Finish();
}

void PutBig32(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

void PutChunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& body) {
    // The length counts the body alone, while the CRC covers type and body, hence the start mark
    // taken after the length.
    PutBig32(out, static_cast<uint32_t>(body.size()));
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), body.begin(), body.end());
    PutBig32(out, Crc32(out.data() + start, out.size() - start));
}

}  // namespace

std::vector<uint8_t> PngWriter::Encode(int width, int height, const std::vector<uint8_t>& rgba) {
    // Each row starts with filter 1 (difference to the pixel on the left): flat areas and
    // vertical gradients become runs of zeros.
    const size_t stride = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> filtered;
    filtered.reserve((stride + 1) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = rgba.data() + stride * static_cast<size_t>(y);
        filtered.push_back(1);
        for (size_t x = 0; x < stride; ++x) {
            // The first pixel of a row is compared with zero, and differences wrap modulo 256: 10
            // after 250 is stored as 16.
            filtered.push_back(static_cast<uint8_t>(row[x] - (x >= 4 ? row[x - 4] : 0)));
        }
    }
    std::vector<uint8_t> zlib = {0x78, 0x01};
    const std::vector<uint8_t> deflated = Deflate(filtered);
    zlib.insert(zlib.end(), deflated.begin(), deflated.end());
    // The zlib checksum is taken over the filtered bytes, before compression.
    PutBig32(zlib, Adler32(filtered));

    std::vector<uint8_t> header;
    PutBig32(header, static_cast<uint32_t>(width));
    PutBig32(header, static_cast<uint32_t>(height));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, filters, no interlace

    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", zlib);
    PutChunk(png, "IEND", {});
    return png;
}

bool PngWriter::Write(const std::filesystem::path& path, int width, int height, const std::vector<uint8_t>& rgba) {
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        Log::Error("PNG {0}: the pixels do not match {1} x {2}", path.string(), width, height);
        return false;
    }
    const std::vector<uint8_t> bytes = Encode(width, height, rgba);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // One test covers opening and writing, because writing to a stream that failed to open leaves
    // it failed.
    if (!out) {
        Log::Error("PNG {0} could not be written", path.string());
        return false;
    }
    return true;
}

}  // namespace engine
