#pragma once
// Shared pieces of the monetisation tests: a fresh headless engine with the scene manager placed as the
// boot scene places it (the loading overlay is the ad policy's), every outside-service stand-in reset,
// stepping by the simulated real-time clock with the stand-ins' workers drained before each frame, and
// readers for what the stand-ins recorded.
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "backends/AdMediation.h"
#include "backends/AnalyticsBackend.h"
#include "backends/AndroidBridge.h"
#include "backends/Attribution.h"
#include "backends/CallJournal.h"
#include "backends/SecondAnalytics.h"
#include "backends/StandIns.h"
#include "backends/ToastLayer.h"
#include "engine/Time.h"
#include "tests/scenes/SceneFlowFixture.h"

namespace monetisation {

using Strings = std::vector<std::string>;

class MonetisationTest : public sceneflow::SceneFlowTest {
protected:
    MonetisationTest() {
        backends::StandIns::Reset();
        MakeManager();
    }
    ~MonetisationTest() override { backends::StandIns::Reset(); }

    static backends::AnalyticsBackend& analytics() { return backends::AnalyticsBackend::Instance(); }
    static backends::AdMediation& mediation() { return backends::AdMediation::Instance(); }
    static backends::Attribution& attribution() { return backends::Attribution::Instance(); }
    static backends::AndroidBridge& bridge() { return backends::AndroidBridge::Instance(); }

    /// Steps frames, letting the stand-ins' workers finish what they were given before each one.
    void StepWithWorkers(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            backends::StandIns::WaitUntilIdle();
            Step();
        }
    }
    /// Steps until the real-time clock reads at least `seconds` since start-up.
    void StepUntil(double seconds) {
        while (engine::Time::realtimeSinceStartup() + 1e-9 < seconds) StepWithWorkers();
    }
    static double Now() { return engine::Time::realtimeSinceStartup(); }

    /// Event names the second analytics service recorded, oldest first.
    static Strings RecordedEvents() { return backends::SecondAnalytics::Instance().RecordedEvents(); }

    /// The journal lines of `service` whose call is `call` (every line when `call` is empty).
    static std::vector<nlohmann::json> Journal(const std::string& service, const std::string& call = "") {
        std::vector<nlohmann::json> lines;
        std::ifstream in(backends::CallJournal::PathOf(service));
        for (std::string line; std::getline(in, line);) {
            nlohmann::json record = nlohmann::json::parse(line);
            if (call.empty() || record["call"] == call) lines.push_back(record);
        }
        return lines;
    }

    void WriteDataFile(const std::string& name, const std::string& text) { std::ofstream(dataFolder / name) << text; }
};

}  // namespace monetisation
