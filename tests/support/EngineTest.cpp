/*
 * Gives each test an engine on a data folder of its own and removes that folder afterwards. The
 * constructor and Restart both build the engine from Options, so a restarted engine finds what the
 * previous one saved.
 */
#include "tests/support/EngineTest.h"

#include <unistd.h>
#include <atomic>

#include "engine/Time.h"
#include "tests/support/GameFolders.h"

namespace testsupport {

namespace {
std::filesystem::path FreshFolder() {
    static std::atomic<int> counter{0};
    auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = info ? std::string(info->test_suite_name()) + "." + info->name() : "test";
    for (char& c : name)
        if (c == '/') c = '_';
    // The process id keeps test processes running at once apart, the counter the tests within one.
    // A slash left in a parameterised test's name would have made nested folders.
    auto folder = std::filesystem::temp_directory_path() /
                  ("pixelhaul-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" + name);
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}
}  // namespace

EngineTest::EngineTest() : dataFolder(FreshFolder()) {
    engine::Log::SetPrinting(false);
    engine = std::make_unique<engine::Engine>(Options());
}

EngineTest::~EngineTest() {
    // The engine ends while its data folder still exists.
    engine.reset();
    std::error_code ec;
    std::filesystem::remove_all(dataFolder, ec);
}

engine::EngineOptions EngineTest::Options() const {
    engine::EngineOptions o;
    o.dataFolder = dataFolder;
    GameFolders::AddTo(o);
    return o;
}

void EngineTest::Step(int frames) { engine->StepFrames(frames); }

void EngineTest::StepSeconds(double seconds) {
    // The 1e-9 below absorbs rounding: sixty steps of 1/60 s that add up to just under 1 would
    // otherwise cost a 61st frame.
    double until = engine::Time::time() + seconds;
    while (engine::Time::time() + 1e-9 < until) engine->Step();
}

void EngineTest::Restart() {
    // The old engine must be gone before the new one is constructed; assigning alone would let
    // both live at once.
    engine.reset();
    engine = std::make_unique<engine::Engine>(Options());
}

}  // namespace testsupport
