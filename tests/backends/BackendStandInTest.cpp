/*
 * Checks the task type and the local analytics and social services that other tests run against. A
 * task is completed through its source, and its callbacks are posted to a worker thread, so the
 * tests wait for the worker to go idle before reading what those callbacks wrote. The services are
 * shared instances, which the fixtures reset. Calls made to them are also read back from a journal
 * file with one JSON record per line.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "backends/AnalyticsBackend.h"
#include "backends/BackendWorker.h"
#include "backends/CallJournal.h"
#include "backends/SocialSdk.h"
#include "monetisation/BackendTask.h"
#include "monetisation/BackendTaskSource.h"
#include "tests/support/EngineTest.h"

using backends::AnalyticsBackend;
using backends::BackendWorker;
using Kembra::BackendTask;
using Kembra::BackendTaskSource;
using Kembra::DependencyStatus;

namespace {

// Returns the "call" text of each record in file order. A file that cannot be opened gives an
// empty list, while a line that is not JSON makes the parser throw.
std::vector<std::string> JournalCalls(const std::string& service) {
    std::vector<std::string> calls;
    std::ifstream in(backends::CallJournal::PathOf(service));
    for (std::string line; std::getline(in, line);) {
        auto record = nlohmann::json::parse(line);
        EXPECT_TRUE(record["t"].is_number()) << line;
        calls.push_back(record["call"].get<std::string>());
    }
    return calls;
}

TEST(BackendTask, CallbacksRunOnTheWorkerWhetherAttachedBeforeOrAfterCompletion) {
    BackendWorker worker;
    // The source does not run callbacks itself but hands them to this function, which decides the
    // thread they run on.
    BackendTaskSource<int> source([&](std::function<void()> job) { worker.Post(std::move(job)); });
    BackendTask<int> task = source.Task();
    std::vector<std::thread::id> ranOn;
    std::vector<int> results;
    // Writes to both vectors from the worker without a lock. That holds because the test reads
    // them only after WaitUntilIdle().
    auto note = [&](const BackendTask<int>& done) {
        ranOn.push_back(std::this_thread::get_id());
        results.push_back(done.Result());
    };
    task.ContinueWith(note);
    EXPECT_FALSE(task.IsCompleted());
    worker.Post([&] { source.SetResult(7); });
    worker.WaitUntilIdle();
    // The task is already complete, yet the callback still goes through the worker instead of
    // running inside ContinueWith(). Hence the second wait.
    task.ContinueWith(note);
    worker.WaitUntilIdle();

    EXPECT_TRUE(task.IsCompleted());
    EXPECT_EQ(results, (std::vector<int>{7, 7}));
    ASSERT_EQ(ranOn.size(), 2u);
    for (std::thread::id id : ranOn) {
        EXPECT_EQ(id, worker.ThreadId());
        EXPECT_NE(id, std::this_thread::get_id());
    }
}

TEST(BackendTask, CompletesOnceWithItsFirstResult) {
    BackendWorker worker;
    BackendTaskSource<int> source([&](std::function<void()> job) { worker.Post(std::move(job)); });
    int calls = 0;
    source.Task().ContinueWith([&](const BackendTask<int>&) { ++calls; });
    source.SetResult(1);
    // A later result is ignored: Result() stays 1 and does not become 2.
    source.SetResult(2);
    EXPECT_EQ(source.Task().Result(), 1);
    EXPECT_EQ(calls, 1);
}

class AnalyticsBackendStandIn : public testsupport::EngineTest {
protected:
    // The instance outlives the test, so planned failures, held checks and counters are cleared on
    // both sides, keeping tests independent of their order.
    AnalyticsBackendStandIn() { backend().Reset(); }
    ~AnalyticsBackendStandIn() override { backend().Reset(); }
    static AnalyticsBackend& backend() { return AnalyticsBackend::Instance(); }

    DependencyStatus CheckOnce() {
        auto task = backend().CheckAndFixDependenciesAsync();
        // The check completes on the worker; the result may be read only after this wait.
        backend().WaitUntilIdle();
        EXPECT_TRUE(task.IsCompleted());
        return task.Result();
    }
};

TEST_F(AnalyticsBackendStandIn, FailsTheNextChecksThenReportsAvailable) {
    // Two failures are planned and four checks made, so the third and fourth succeed. CheckOnce()
    // attaches no callback, yet one callback run is expected per check.
    backend().FailNextChecks(2, DependencyStatus::UnavailableUpdateRequired);
    for (DependencyStatus expected :
         {DependencyStatus::UnavailableUpdateRequired, DependencyStatus::UnavailableUpdateRequired,
          DependencyStatus::Available, DependencyStatus::Available})
        EXPECT_EQ(CheckOnce(), expected);
    EXPECT_EQ(backend().ChecksStarted(), 4);
    EXPECT_EQ(backend().CallbacksRun(), 4);
}

TEST_F(AnalyticsBackendStandIn, AHeldCheckCompletesOnlyWhenReleased) {
    // Held before the check starts, so it cannot finish early. Frames passing do not complete it,
    // and the worker is waited for only after the release.
    backend().HoldChecks();
    auto task = backend().CheckAndFixDependenciesAsync();
    Step(5);
    EXPECT_FALSE(task.IsCompleted());
    backend().ReleaseChecks();
    backend().WaitUntilIdle();
    EXPECT_TRUE(task.IsCompleted());
}

TEST_F(AnalyticsBackendStandIn, WritesOneJournalLinePerCall) {
    CheckOnce();
    backend().SetAnalyticsCollectionEnabled(true);
    EXPECT_TRUE(backend().AnalyticsCollectionEnabled());
    // Reading the setting leaves no line; the check and the setter do, the latter with its
    // argument in the text.
    EXPECT_EQ(JournalCalls("analytics"),
              (std::vector<std::string>{"CheckAndFixDependenciesAsync", "SetAnalyticsCollectionEnabled(true)"}));
}

class SocialSdkStandIn : public testsupport::EngineTest {
protected:
    SocialSdkStandIn() { backends::SocialSdk::Instance().Reset(); }
};

TEST_F(SocialSdkStandIn, RecordsItsInitialisation) {
    auto& sdk = backends::SocialSdk::Instance();
    EXPECT_FALSE(sdk.IsInitialized());
    sdk.Init();
    int completions = 0;
    sdk.Init([&] { ++completions; });
    EXPECT_TRUE(sdk.IsInitialized());
    EXPECT_EQ(sdk.InitCalls(), 2);
    // Read without any wait, so the callback has run by the time Init() returns, even though the
    // kit was already initialised by the first call.
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(JournalCalls("social"), (std::vector<std::string>{"Init", "Init"}));
}

}  // namespace
