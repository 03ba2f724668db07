#pragma once

#include <array>
#include <cassert>
#include <cstddef>

namespace platform {

// A list of at most N values held in place: the few parts of one picture (the nine slices of a
// frame, the points of a fill's fan), so that drawing a frame allocates nothing for them.
template <class T, std::size_t N>
class SmallList {
public:
    void push_back(const T& value) {
        assert(size_ < N);
        items_[size_++] = value;
    }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const T& operator[](std::size_t i) const { return items_[i]; }
    const T& back() const { return items_[size_ - 1]; }
    const T* begin() const { return items_.data(); }
    const T* end() const { return items_.data() + size_; }

private:
    std::array<T, N> items_{};
    std::size_t size_ = 0;
};

}  // namespace platform
