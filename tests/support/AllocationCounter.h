#pragma once
// Counts the heap allocations this thread makes, so that a test can check that a steady frame (or one
// step of it) allocates nothing. Every operator new is counted; in sanitizer builds (address, thread),
// which keep their own allocator, every malloc as well.
//
//     queue.Collect(materials);              // the first frame sizes the lists
//     testsupport::AllocationCounter allocations;
//     queue.Collect(materials);
//     EXPECT_EQ(allocations.count(), 0u);
#include <cstddef>

namespace testsupport {

class AllocationCounter {
public:
    AllocationCounter();
    /// Allocations this thread made since this counter was made.
    std::size_t count() const;
    /// Bytes those allocations asked for (nothing is taken off for what was freed).
    std::size_t bytes() const;

private:
    std::size_t start_;
    std::size_t startBytes_;
};

}  // namespace testsupport
