#include "backends/StandIns.h"

#include "app/Implementation.h"
#include "backends/AdMediation.h"
#include "backends/AnalyticsBackend.h"
#include "backends/AndroidBridge.h"
#include "backends/Attribution.h"
#include "backends/SecondAnalytics.h"
#include "backends/SocialSdk.h"

namespace backends {

void StandIns::Register() {
    Kembra::Implementation<Kembra::IAdMediation>::Register(AdMediation::Instance());
    Kembra::Implementation<Kembra::IAnalyticsBackend>::Register(AnalyticsBackend::Instance());
    Kembra::Implementation<Kembra::IAttribution>::Register(Attribution::Instance());
    Kembra::Implementation<Kembra::ISecondAnalytics>::Register(SecondAnalytics::Instance());
    Kembra::Implementation<Kembra::ISocialSdk>::Register(SocialSdk::Instance());
    Kembra::Implementation<Kembra::IAndroidBridge>::Register(AndroidBridge::Instance());
}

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
