#pragma once
// The outside-service stand-ins as a whole: registering them as the implementations of the service
// interfaces (at the executable's start-up, and in the test and benchmark mains), waiting for their
// worker threads, and forgetting what they were told (tests).
namespace backends {

class StandIns {
public:
    /// Registers every stand-in as the implementation of its interface (Kembra::Implementation), replacing
    /// whatever was registered before. Call before the first engine is made.
    static void Register();
    /// Blocks until the worker threads of every stand-in have finished what they were given, so that a
    /// headless run or a test meets each completion on a known frame. NOTE: release held dependency
    /// checks first.
    static void WaitUntilIdle();
    /// Resets every stand-in to its first state.
    static void Reset();
};

}  // namespace backends
