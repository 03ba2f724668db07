/*
 * Counts heap allocations in one process-wide atomic that the replaced allocation functions raise
 * and Count reads. Plain operator new reaches the counter through the wrapped malloc, while
 * aligned new counts for itself, because aligned_alloc is not wrapped. The memory comes from
 * glibc's heap either way, so each operator delete just calls free, and frees are not subtracted
 * from the total.
 */
#include "bench/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

// glibc's own allocator, under the names it exports for programs that wrap malloc.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
}

namespace icefish::bench {
namespace {

// Constant initialisation matters: malloc can run before dynamic initialisers do, and those early
// calls must find a working counter that is not reset later.
constinit std::atomic<std::uint64_t> allocations{0};

void CountOne() {
    // Relaxed order is enough, since only the total matters and no other data is published through
    // it.
    allocations.fetch_add(1, std::memory_order_relaxed);
}

void* Allocate(std::size_t size) {
    // Not counted here, as malloc does that. A zero size asks for one byte, because malloc(0) may
    // return null, which operator new would take for a failure.
    return std::malloc(size == 0 ? 1 : size);
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
    CountOne();
    // With alignment 32, 40 bytes become (40 + 31) / 32 * 32 = 64; zero bytes round to 0 and are
    // raised to 32 below.
    const auto align = static_cast<std::size_t>(alignment);
    // aligned_alloc wants a size that is a multiple of the alignment.
    const std::size_t rounded = (size + align - 1) / align * align;
    return std::aligned_alloc(align, rounded == 0 ? align : rounded);
}

}  // namespace

std::uint64_t AllocationCounter::Count() {
    return allocations.load(std::memory_order_relaxed);
}

}  // namespace icefish::bench

// malloc itself is wrapped too: the JSON writer's buffers and the C libraries allocate with it,
// and operator new below goes through it, so every allocation is counted once.
extern "C" void* malloc(std::size_t size) noexcept {
    icefish::bench::CountOne();
    // std::malloc would lead straight back into this function, so the call goes to glibc's own
    // entry point.
    return __libc_malloc(size);
}
extern "C" void* calloc(std::size_t count, std::size_t size) noexcept {
    icefish::bench::CountOne();
    return __libc_calloc(count, size);
}
extern "C" void* realloc(void* p, std::size_t size) noexcept {
    // A nonzero resize counts as one allocation even when the block grows in place.
    if (size != 0) icefish::bench::CountOne();
    return __libc_realloc(p, size);
}

using icefish::bench::Allocate;
using icefish::bench::AllocateAligned;

void* operator new(std::size_t size) {
    if (void* p = Allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    if (void* p = Allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    if (void* p = AllocateAligned(size, alignment)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    if (void* p = AllocateAligned(size, alignment)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return AllocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return AllocateAligned(size, alignment);
}

void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
// Memory from aligned_alloc is released with plain free, so the alignment is not needed.
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}
