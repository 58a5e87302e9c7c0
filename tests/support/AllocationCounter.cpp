#include "tests/support/AllocationCounter.h"

#include <cassert>
#include <cstdlib>
#include <new>

// The address and the thread sanitizer both keep their own allocator (PIXELHAUL_ASAN stands for either).
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define PIXELHAUL_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define PIXELHAUL_ASAN 1
#endif
#endif

namespace {

// Allocation functions are global, so their count has to be too; one per thread, so that a worker
// thread's allocations never count against the frame being measured.
thread_local std::size_t t_allocations = 0;
thread_local std::size_t t_bytes = 0;

}  // namespace

#ifdef PIXELHAUL_ASAN

// The sanitizer's allocator serves operator new and malloc alike and reports each allocation to an
// installed hook; replacing operator new there would lose its new/delete mismatch checks.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, std::size_t),
                                                         void (*free_hook)(const volatile void*));

namespace {

void CountAllocation(const volatile void*, std::size_t size) {
    ++t_allocations;
    t_bytes += size;
}
void IgnoreFree(const volatile void*) {}

void InstallHooks() {
    // The sanitizer takes a pair of hooks or none.
    static const bool installed = __sanitizer_install_malloc_and_free_hooks(CountAllocation, IgnoreFree) != 0;
    assert(installed && "the sanitizer took no allocation hook");
    (void)installed;
}

}  // namespace

#else

namespace {

void InstallHooks() {}

void* Allocate(std::size_t size, std::size_t alignment) {
    ++t_allocations;
    t_bytes += size;
    if (size == 0) size = 1;
    for (;;) {
        // aligned_alloc wants a size that is a multiple of the alignment.
        void* p = alignment <= alignof(std::max_align_t)
                      ? std::malloc(size)
                      : std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
        if (p) return p;
        std::new_handler handler = std::get_new_handler();
        if (!handler) throw std::bad_alloc();
        handler();
    }
}

}  // namespace

// The array and no-throw forms of the standard library call these.
void* operator new(std::size_t size) { return Allocate(size, alignof(std::max_align_t)); }
void* operator new(std::size_t size, std::align_val_t alignment) {
    return Allocate(size, static_cast<std::size_t>(alignment));
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

#endif

namespace testsupport {

AllocationCounter::AllocationCounter() {
    InstallHooks();
    start_ = t_allocations;
    startBytes_ = t_bytes;
}

std::size_t AllocationCounter::count() const { return t_allocations - start_; }

std::size_t AllocationCounter::bytes() const { return t_bytes - startBytes_; }

}  // namespace testsupport
