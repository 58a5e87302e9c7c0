#include "backends/StandIns.h"

#include "backends/AnalyticsBackend.h"
#include "backends/AndroidBridge.h"
#include "backends/Attribution.h"
#include "backends/SecondAnalytics.h"
#include "backends/SocialSdk.h"

namespace backends {

void StandIns::WaitUntilIdle() {
    // The attribution worker never waits on the analytics one, nor the reverse: either order will do.
    AnalyticsBackend::Instance().WaitUntilIdle();
    Attribution::Instance().WaitUntilIdle();
}

void StandIns::Reset() {
    AnalyticsBackend::Instance().Reset();
    Attribution::Instance().Reset();
    SecondAnalytics::Instance().Reset();
    SocialSdk::Instance().Reset();
    AndroidBridge::Instance().Reset();
    // The ad-mediation stand-in, the toast layer and the scheduler start afresh with each engine run.
}

}  // namespace backends
