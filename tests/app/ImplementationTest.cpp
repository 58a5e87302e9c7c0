// The registry of outside-service implementations: an interface hands out what was registered, a test's
// fake is what the framework then reaches (and the stand-in comes back after it), and asking for an
// interface that nothing registered stops the process with a message naming the interface.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Implementation.h"
#include "backends/SecondAnalytics.h"
#include "backends/StandIns.h"
#include "monetisation/Analytics.h"
#include "monetisation/ISecondAnalytics.h"
#include "tests/support/EngineTest.h"

// Named namespace: the failure message names the interface with its namespace.
namespace ImplementationTests {

/// An interface that nothing ever registers.
class INeverRegistered {
public:
    virtual ~INeverRegistered() = default;
    virtual int Answer() = 0;
};

/// An interface of this test only, with two implementations to swap.
class IGreeter {
public:
    virtual ~IGreeter() = default;
    virtual std::string Greeting() = 0;
};

class Greeter final : public IGreeter {
public:
    explicit Greeter(std::string text) : text_(std::move(text)) {}
    std::string Greeting() override { return text_; }

private:
    std::string text_;
};

/// A second analytics service that writes down what it is asked.
class FakeSecondAnalytics final : public Kembra::ISecondAnalytics {
public:
    void Initialize() override { calls.push_back("Initialize"); }
    void RecordEvent(std::string_view name) override { calls.push_back("RecordEvent(" + std::string(name) + ")"); }
    std::vector<std::string> calls;
};

}  // namespace ImplementationTests

namespace {

using Kembra::Implementation;
using namespace ImplementationTests;

TEST(Implementation, GivesWhatWasRegisteredAndAScopedOneOnlyForItsLifetime) {
    // Static: the last registration stays after the test, as registrations at start-up do.
    static Greeter first("first"), second("second");
    Greeter fake("fake");
    Implementation<IGreeter>::Register(first);
    Implementation<IGreeter>::Register(second);
    EXPECT_EQ(Implementation<IGreeter>::Get().Greeting(), "second") << "a registration replaces the one before";
    {
        Implementation<IGreeter>::Scoped scoped(fake);
        EXPECT_EQ(Implementation<IGreeter>::Get().Greeting(), "fake");
    }
    EXPECT_EQ(Implementation<IGreeter>::Get().Greeting(), "second") << "the earlier registration is back";
}

TEST(ImplementationDeathTest, AnInterfaceNothingRegisteredStopsTheProcessNamingIt) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");  // the stand-ins' workers are running
    EXPECT_FALSE(Implementation<INeverRegistered>::IsRegistered());
    EXPECT_DEATH(Implementation<INeverRegistered>::Get().Answer(),
                 "no implementation of ImplementationTests\\.INeverRegistered is registered");
}

class ImplementationInTheGame : public testsupport::EngineTest {
protected:
    ImplementationInTheGame() { backends::StandIns::Reset(); }
    ~ImplementationInTheGame() override { backends::StandIns::Reset(); }
};

TEST_F(ImplementationInTheGame, TheFrameworkReachesATestsFakeAndTheStandInAfterIt) {
    EXPECT_EQ(&Kembra::ISecondAnalytics::Instance(), &backends::SecondAnalytics::Instance())
        << "the test's start-up registered the stand-ins";
    {
        FakeSecondAnalytics fake;
        Implementation<Kembra::ISecondAnalytics>::Scoped scoped(fake);
        Kembra::Analytics::Instance()->LogEvent("level_start");
        EXPECT_EQ(fake.calls, (std::vector<std::string>{"Initialize", "RecordEvent(level_start)"}));
    }
    EXPECT_FALSE(backends::SecondAnalytics::Instance().IsInitialized()) << "the stand-in was never asked";
    EXPECT_TRUE(backends::SecondAnalytics::Instance().RecordedEvents().empty());
    EXPECT_EQ(&Kembra::ISecondAnalytics::Instance(), &backends::SecondAnalytics::Instance());
}

}  // namespace
