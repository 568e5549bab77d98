#include "engine/art/ArtCache.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <random>

#include "engine/art/ArtHash.h"
#include "engine/assets/Sprite.h"
#include "engine/platform/UserCacheFolder.h"

namespace engine {
namespace {

constexpr char kMagic[8] = {'C', 'H', 'I', 'B', 'I', 'A', 'R', 'T'};
constexpr size_t kHeaderBytes = 40;  // magic, version, count, key, data size, checksum
constexpr size_t kEntryBytes = 24;   // name length, width, height, pivot x, pivot y, scale
constexpr uint32_t kMaxNameBytes = 1024;
constexpr uint32_t kMaxSide = 4096;

struct Header {
    uint32_t version = 0;
    uint32_t count = 0;
    uint64_t key = 0;
    uint64_t dataBytes = 0;
    uint64_t checksum = 0;
};

// The header's own fields go into the checksum ahead of the data.
void AddHeaderTo(ArtHash& hash, const Header& header) {
    hash.Add(header.version);
    hash.Add(header.count);
    hash.Add(header.key);
    hash.Add(header.dataBytes);
}

std::string ErrorText() { return std::strerror(errno); }

// Reads a file front to back, adding every byte read to a checksum, and never more bytes
// than it was told the part being read holds.
class FileReader {
public:
    FileReader(int fd, uint64_t bytes) : fd_(fd), left_(bytes) {}

    // Exactly `size` bytes into `out`; false (and nothing to trust) when the part or the
    // file ends first or the read fails.
    bool Read(void* out, size_t size) {
        if (size > left_) return false;
        auto* bytes = static_cast<uint8_t*>(out);
        size_t done = 0;
        while (done < size) {
            const ssize_t got = ::read(fd_, bytes + done, size - done);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) return false;
            done += static_cast<size_t>(got);
        }
        checksum_.Add(bytes, size);
        left_ -= size;
        return true;
    }
    template <typename Value>
    bool Take(Value& value) {
        return Read(&value, sizeof(value));
    }
    uint64_t Left() const { return left_; }
    // Whether the file ends here.
    bool AtEndOfFile() const {
        uint8_t extra = 0;
        return ::read(fd_, &extra, 1) == 0;
    }
    ArtHash& Checksum() { return checksum_; }

private:
    int fd_;
    uint64_t left_;
    ArtHash checksum_;
};

// The problem with the header of a file of `fileBytes`, or "".
std::string ReadHeader(FileReader& reader, uint64_t fileBytes, Header& header) {
    char magic[sizeof(kMagic)];
    if (fileBytes < kHeaderBytes || !reader.Read(magic, sizeof(magic))) return "it is truncated";
    if (std::memcmp(magic, kMagic, sizeof(kMagic)) != 0) return "it is not an art cache";
    if (!reader.Take(header.version) || !reader.Take(header.count) || !reader.Take(header.key) ||
        !reader.Take(header.dataBytes) || !reader.Take(header.checksum)) {
        return "it is truncated";
    }
    if (header.version != ArtCache::kFormatVersion) return "it has format version " + std::to_string(header.version);
    if (header.dataBytes > fileBytes - kHeaderBytes) return "it is truncated";
    if (header.dataBytes < fileBytes - kHeaderBytes) return "it has bytes past its end";
    return {};
}

// One sprite of the data: its fixed part, name and pixels, the sizes checked against what
// is left of the data before anything is allocated for them. nullptr when they do not fit.
std::unique_ptr<Sprite> ReadSprite(FileReader& reader) {
    uint32_t nameBytes = 0, width = 0, height = 0;
    float pivotX = 0, pivotY = 0, unitsPerPixel = 0;
    if (!reader.Take(nameBytes) || !reader.Take(width) || !reader.Take(height) || !reader.Take(pivotX) ||
        !reader.Take(pivotY) || !reader.Take(unitsPerPixel)) {
        return nullptr;
    }
    if (nameBytes == 0 || nameBytes > kMaxNameBytes) return nullptr;
    if (width == 0 || width > kMaxSide || height == 0 || height > kMaxSide) return nullptr;
    const size_t pixelBytes = static_cast<size_t>(width) * height * 4;
    if (nameBytes + pixelBytes > reader.Left()) return nullptr;
    std::string name(nameBytes, '\0');
    std::vector<uint8_t> pixels(pixelBytes);
    if (!reader.Read(name.data(), nameBytes) || !reader.Read(pixels.data(), pixelBytes)) return nullptr;
    auto sprite = std::make_unique<Sprite>(std::move(name), 0, 0);
    sprite->SetPixels(static_cast<int>(width), static_cast<int>(height), std::move(pixels));
    sprite->pivot = {pivotX, pivotY};
    sprite->unitsPerPixel = unitsPerPixel;
    return sprite;
}

// The sprites of the open cache file `fd` of `fileBytes` written for `key`, or the problem.
// The pixels are read straight into the sprites; nothing is handed out before the whole
// file has been read and its checksum matched.
ArtCache::Contents ReadContents(int fd, uint64_t fileBytes, uint64_t key) {
    ArtCache::Contents contents;
    Header header;
    FileReader headerReader(fd, kHeaderBytes);
    contents.problem = ReadHeader(headerReader, fileBytes, header);
    if (!contents.problem.empty()) return contents;
    // Decided before the data is read, whether the key is other or damaged: either way the
    // art is painted again.
    if (header.key != key) {
        contents.problem = "it was painted from other recipes, fonts or painter";
        return contents;
    }
    // Each sprite takes at least its fixed part, so a count beyond that is a lie, found
    // before anything is reserved for it.
    if (header.count > header.dataBytes / kEntryBytes) {
        contents.problem = "it is inconsistent (more sprites than data)";
        return contents;
    }
    FileReader reader(fd, header.dataBytes);
    AddHeaderTo(reader.Checksum(), header);
    std::vector<std::unique_ptr<Sprite>> sprites;
    for (uint32_t i = 0; i < header.count; ++i) {
        std::unique_ptr<Sprite> sprite = ReadSprite(reader);
        if (!sprite) {
            contents.problem = "it is inconsistent (a sprite runs past the data or has a bad size)";
            return contents;
        }
        sprites.push_back(std::move(sprite));
    }
    if (reader.Left() != 0) {
        contents.problem = "it is inconsistent (data left after the last sprite)";
    } else if (!reader.AtEndOfFile()) {
        contents.problem = "it grew while it was read";
    } else if (reader.Checksum().Value() != header.checksum) {
        contents.problem = "it is damaged (its checksum does not match)";
    } else {
        contents.sprites = std::move(sprites);
    }
    return contents;
}

// Appends fixed-size values in the machine's byte order.
class ByteWriter {
public:
    template <typename Value>
    void Put(const Value& value) {
        PutBytes(&value, sizeof(value));
    }
    void PutBytes(const void* data, size_t size) {
        const auto* bytes = static_cast<const uint8_t*>(data);
        bytes_.insert(bytes_.end(), bytes, bytes + size);
    }
    std::vector<uint8_t>& Bytes() { return bytes_; }

private:
    std::vector<uint8_t> bytes_;
};

std::vector<uint8_t> Serialise(uint64_t key, const std::vector<const Sprite*>& sprites) {
    ByteWriter data;
    for (const Sprite* sprite : sprites) {
        const std::string& name = sprite->GetName();
        data.Put(static_cast<uint32_t>(name.size()));
        data.Put(static_cast<uint32_t>(sprite->Width()));
        data.Put(static_cast<uint32_t>(sprite->Height()));
        data.Put(sprite->pivot.x);
        data.Put(sprite->pivot.y);
        data.Put(sprite->unitsPerPixel);
        data.PutBytes(name.data(), name.size());
        data.PutBytes(sprite->Pixels().data(), sprite->Pixels().size());
    }
    Header header;
    header.version = ArtCache::kFormatVersion;
    header.count = static_cast<uint32_t>(sprites.size());
    header.key = key;
    header.dataBytes = data.Bytes().size();
    ArtHash checksum;
    AddHeaderTo(checksum, header);
    checksum.Add(data.Bytes().data(), data.Bytes().size());
    header.checksum = checksum.Value();
    ByteWriter file;
    file.PutBytes(kMagic, sizeof(kMagic));
    file.Put(header.version);
    file.Put(header.count);
    file.Put(header.key);
    file.Put(header.dataBytes);
    file.Put(header.checksum);
    file.PutBytes(data.Bytes().data(), data.Bytes().size());
    return std::move(file.Bytes());
}

// Why `sprites` cannot be written so that reading them back gives them all, or "".
std::string Unwritable(const std::vector<const Sprite*>& sprites) {
    for (const Sprite* sprite : sprites) {
        const auto side = [](int n) { return n > 0 && static_cast<uint32_t>(n) <= kMaxSide; };
        const size_t nameBytes = sprite->GetName().size();
        if (nameBytes == 0 || nameBytes > kMaxNameBytes || !side(sprite->Width()) || !side(sprite->Height())) {
            return "sprite \"" + sprite->GetName() + "\" has a name or size the cache does not hold";
        }
    }
    return {};
}

std::string WriteAll(int fd, const std::vector<uint8_t>& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t put = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) return ErrorText();
        done += static_cast<size_t>(put);
    }
    return ::fsync(fd) == 0 ? std::string() : ErrorText();
}

// A name beside `file` that no other process or thread picks at the same time.
std::filesystem::path TemporaryBeside(const std::filesystem::path& file) {
    std::random_device random;
    const uint64_t tag = (static_cast<uint64_t>(random()) << 32) ^ random();
    return file.parent_path() /
           (file.filename().string() + "." + std::to_string(::getpid()) + "-" + std::to_string(tag) + ".tmp");
}

// Removes the temporary files of writers that died before their rename (a killed process),
// each as large as the cache. One younger than a few minutes may still be being written.
void RemoveAbandonedTemporaries(const std::filesystem::path& file) {
    const std::string prefix = file.filename().string() + ".";
    const auto tooOld = std::filesystem::file_time_type::clock::now() - std::chrono::minutes(10);
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path(), error)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(prefix, 0) != 0 || entry.path().extension() != ".tmp" || !entry.is_regular_file(error)) continue;
        const auto written = entry.last_write_time(error);
        if (!error && written < tooOld) std::filesystem::remove(entry.path(), error);
    }
}

// The rename itself is only durable once the folder is on disk too; failing that is harmless
// (the next start paints again), so it is not reported.
void SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

std::filesystem::path ArtCache::FileIn(const std::filesystem::path& folder) { return folder / "art.cache"; }

std::filesystem::path ArtCache::DefaultFolder() {
    const char* chosen = std::getenv("CHIBI_ART_CACHE");
    if (chosen != nullptr && *chosen != '\0') return chosen;
    return UserCacheFolder();
}

ArtCache::Contents ArtCache::Read(const std::filesystem::path& file, uint64_t key) {
    Contents contents;
    // Not following a link, and not blocking, keeps a symbolic link or a FIFO from being read.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) contents.problem = "there is none yet";
        else if (errno == ELOOP) contents.problem = "it is a symbolic link";
        else contents.problem = "it cannot be opened: " + ErrorText();
        return contents;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        contents.problem = "it cannot be examined: " + ErrorText();
    } else if (!S_ISREG(info.st_mode)) {
        contents.problem = "it is not a regular file";
    } else if (static_cast<uint64_t>(info.st_size) > kMaxFileBytes) {
        contents.problem = "it is too large (" + std::to_string(info.st_size) + " bytes)";
    } else {
        contents = ReadContents(fd, static_cast<uint64_t>(info.st_size), key);
    }
    ::close(fd);
    return contents;
}

std::string ArtCache::Write(const std::filesystem::path& file, uint64_t key,
                            const std::vector<const Sprite*>& sprites) {
    if (std::string problem = Unwritable(sprites); !problem.empty()) return problem;
    const std::vector<uint8_t> bytes = Serialise(key, sprites);
    if (bytes.size() > kMaxFileBytes) return "the art is larger than a cache file may be";
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    if (error) return "its folder cannot be created: " + error.message();
    const std::filesystem::path temporary = TemporaryBeside(file);
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return "a temporary file cannot be made: " + ErrorText();
    std::string problem = WriteAll(fd, bytes);
    if (::close(fd) != 0 && problem.empty()) problem = ErrorText();
    if (problem.empty() && ::rename(temporary.c_str(), file.c_str()) != 0) problem = ErrorText();
    if (!problem.empty()) {
        ::unlink(temporary.c_str());
        return problem;
    }
    SyncFolder(file.parent_path());
    RemoveAbandonedTemporaries(file);
    return {};
}

}  // namespace engine
