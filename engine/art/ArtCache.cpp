#include "engine/art/ArtCache.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string_view>

#include "engine/art/ArtHash.h"
#include "engine/platform/UserCacheFolder.h"
#include "engine/render/Sprite.h"

namespace engine {
namespace {

constexpr char kMagic[8] = {'C', 'H', 'I', 'B', 'I', 'A', 'R', 'T'};
constexpr size_t kHeaderBytes = 40;  // magic, version, count, key, data size, checksum
constexpr size_t kEntryBytes = 24;   // name length, width, height, pivot x, pivot y, scale
constexpr uint32_t kMaxNameBytes = 1024;
constexpr uint32_t kMaxSide = 4096;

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

// Takes values off the front of a buffer; every Take fails once the buffer is short.
class ByteReader {
public:
    ByteReader(const uint8_t* data, size_t size) : data_(data), left_(size) {}

    template <typename Value>
    bool Take(Value& value) {
        const uint8_t* bytes = TakeBytes(sizeof(value));
        if (bytes == nullptr) return false;
        std::memcpy(&value, bytes, sizeof(value));
        return true;
    }
    // The next `size` bytes, or nullptr when fewer are left.
    const uint8_t* TakeBytes(size_t size) {
        if (size > left_) return nullptr;
        const uint8_t* bytes = data_;
        data_ += size;
        left_ -= size;
        return bytes;
    }
    size_t Left() const { return left_; }

private:
    const uint8_t* data_;
    size_t left_;
};

struct Header {
    uint32_t version = 0;
    uint32_t count = 0;
    uint64_t key = 0;
    uint64_t dataBytes = 0;
    uint64_t checksum = 0;
};

uint64_t Checksum(const Header& header, const uint8_t* data, size_t size) {
    ArtHash hash;
    hash.Add(header.version);
    hash.Add(header.count);
    hash.Add(header.key);
    hash.Add(header.dataBytes);
    hash.Add(data, size);
    return hash.Value();
}

// One sprite as found in the data, its pixels still there.
struct Entry {
    std::string name;
    uint32_t width = 0;
    uint32_t height = 0;
    float pivotX = 0, pivotY = 0, unitsPerPixel = 0;
    const uint8_t* pixels = nullptr;
};

bool TakeEntry(ByteReader& reader, Entry& entry) {
    uint32_t nameBytes = 0;
    if (!reader.Take(nameBytes) || !reader.Take(entry.width) || !reader.Take(entry.height)) return false;
    if (!reader.Take(entry.pivotX) || !reader.Take(entry.pivotY) || !reader.Take(entry.unitsPerPixel)) return false;
    if (nameBytes == 0 || nameBytes > kMaxNameBytes) return false;
    if (entry.width == 0 || entry.width > kMaxSide || entry.height == 0 || entry.height > kMaxSide) return false;
    const uint8_t* name = reader.TakeBytes(nameBytes);
    if (name == nullptr) return false;
    entry.name.assign(reinterpret_cast<const char*>(name), nameBytes);
    entry.pixels = reader.TakeBytes(static_cast<size_t>(entry.width) * entry.height * 4);
    return entry.pixels != nullptr;
}

std::string ErrorText() { return std::strerror(errno); }

// Reads the whole of `file`, refusing what is not a regular file of a sane size. Opening
// without following a link and without blocking keeps a symbolic link or a FIFO from being
// read at all.
// The bytes of a file, not cleared first (they are read over at once).
struct FileBytes {
    std::unique_ptr<uint8_t[]> data;
    size_t size = 0;
};

std::string ReadWholeFile(const std::filesystem::path& file, FileBytes& bytes) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return "there is none yet";
        if (errno == ELOOP) return "it is a symbolic link";
        return "it cannot be opened: " + ErrorText();
    }
    struct stat info {};
    std::string problem;
    if (::fstat(fd, &info) != 0) {
        problem = "it cannot be examined: " + ErrorText();
    } else if (!S_ISREG(info.st_mode)) {
        problem = "it is not a regular file";
    } else if (static_cast<uint64_t>(info.st_size) > ArtCache::kMaxFileBytes) {
        problem = "it is too large (" + std::to_string(info.st_size) + " bytes)";
    } else {
        const auto size = static_cast<size_t>(info.st_size);
        bytes.data.reset(new uint8_t[size]);
        size_t done = 0;
        while (done < size) {
            const ssize_t got = ::read(fd, bytes.data.get() + done, size - done);
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) {
                problem = "it cannot be read: " + ErrorText();
                break;
            }
            if (got == 0) break;  // shrunk while being read
            done += static_cast<size_t>(got);
        }
        bytes.size = done;
    }
    ::close(fd);
    return problem;
}

std::string ReadHeader(ByteReader& reader, Header& header) {
    const uint8_t* magic = reader.TakeBytes(sizeof(kMagic));
    if (magic == nullptr || reader.Left() < kHeaderBytes - sizeof(kMagic)) return "it is truncated";
    if (std::memcmp(magic, kMagic, sizeof(kMagic)) != 0) return "it is not an art cache";
    reader.Take(header.version);
    reader.Take(header.count);
    reader.Take(header.key);
    reader.Take(header.dataBytes);
    reader.Take(header.checksum);
    if (header.version != ArtCache::kFormatVersion) return "it has format version " + std::to_string(header.version);
    if (header.dataBytes > reader.Left()) return "it is truncated";
    if (header.dataBytes < reader.Left()) return "it has bytes past its end";
    return {};
}

// The sprites of `bytes` (a whole cache file) written for `key`, or the problem.
ArtCache::Contents Parse(const FileBytes& bytes, uint64_t key) {
    ArtCache::Contents contents;
    ByteReader reader(bytes.data.get(), bytes.size);
    Header header;
    contents.problem = ReadHeader(reader, header);
    if (!contents.problem.empty()) return contents;
    const uint8_t* data = bytes.data.get() + kHeaderBytes;
    if (Checksum(header, data, reader.Left()) != header.checksum) {
        contents.problem = "it is damaged (its checksum does not match)";
        return contents;
    }
    if (header.key != key) {
        contents.problem = "it was painted from other recipes, fonts or painter";
        return contents;
    }
    // Each entry takes at least its fixed part, so a count beyond that is a lie, found
    // before anything is reserved for it.
    if (header.count > reader.Left() / kEntryBytes) {
        contents.problem = "it is inconsistent (more sprites than data)";
        return contents;
    }
    std::vector<Entry> entries(header.count);
    for (Entry& entry : entries) {
        if (!TakeEntry(reader, entry)) {
            contents.problem = "it is inconsistent (a sprite runs past the data or has a bad size)";
            return contents;
        }
    }
    if (reader.Left() != 0) {
        contents.problem = "it is inconsistent (data left after the last sprite)";
        return contents;
    }
    for (const Entry& entry : entries) {
        auto sprite = std::make_unique<Sprite>(entry.name, 0, 0);
        const size_t size = static_cast<size_t>(entry.width) * entry.height * 4;
        sprite->SetPixels(static_cast<int>(entry.width), static_cast<int>(entry.height),
                          std::vector<uint8_t>(entry.pixels, entry.pixels + size));
        sprite->pivot = {entry.pivotX, entry.pivotY};
        sprite->unitsPerPixel = entry.unitsPerPixel;
        contents.sprites.push_back(std::move(sprite));
    }
    return contents;
}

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
    header.checksum = Checksum(header, data.Bytes().data(), data.Bytes().size());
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

// Whether `sprites` can be written so that reading them back gives them all.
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
    return file.parent_path() / (file.filename().string() + "." + std::to_string(::getpid()) + "-" +
                                 std::to_string(tag) + ".tmp");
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
    FileBytes bytes;
    Contents contents;
    contents.problem = ReadWholeFile(file, bytes);
    if (!contents.problem.empty()) return contents;
    return Parse(bytes, key);
}

std::string ArtCache::Write(const std::filesystem::path& file, uint64_t key, const std::vector<const Sprite*>& sprites) {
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
    return {};
}

}  // namespace engine
