#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

// A growing array of T kept in fixed pages of kPageSize elements: it grows one page at a
// time, so it never holds more than one page of unused room (a doubling vector can hold as
// much room as it has elements) and never moves an element once made. For pools indexed by
// slot, such as the tween records a crowd's moves fill by the ten thousand.
template <typename T, size_t kPageSize = 256>
class PagedVector {
public:
    size_t size() const { return size_; }
    T& operator[](size_t index) { return pages_[index / kPageSize][index % kPageSize]; }
    const T& operator[](size_t index) const { return pages_[index / kPageSize][index % kPageSize]; }

    // Appends a value-initialised element and returns it.
    T& emplace_back() {
        if (size_ == pages_.size() * kPageSize) pages_.push_back(std::make_unique<T[]>(kPageSize));
        T& element = (*this)[size_++];
        element = T{};
        return element;
    }
    // Removes every element and frees every page.
    void clear() {
        pages_.clear();
        pages_.shrink_to_fit();
        size_ = 0;
    }

private:
    std::vector<std::unique_ptr<T[]>> pages_;
    size_t size_ = 0;
};

}  // namespace engine
