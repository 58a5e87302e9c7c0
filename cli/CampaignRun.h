#pragma once
// `pixelhaul --headless --autoplay --campaign [--rounds N]`: the bot plays the campaign in one process
// through the real level flow. When a level ends, the bot taps the result panel's play button as a
// player would; the gameplay scene reloads with the next level after a win (the same one after a loss),
// and so on until every shipped level has been completed N times over, N rounds. One process playing
// level after level is what shows a leak of memory, objects or pool entries across scene reloads.
//
// A round is as many levels as there are shipped files, from the level the campaign started at; past
// the last hand-built level they are generated ones. At the end of a round the profile is taken back
// to that first level, so that every round plays the same levels and the rounds can be compared: the
// endless campaign would otherwise go on into ever larger generated levels.
//
// It prints one result line per level played as it ends (its frames are the level's own), one line per
// round, and leaves the summary line to its caller:
//
//   result: completed level=13 frames=812 pixels=40 kills=5
//   round: 2 levels=12 failed=0 frames=20410 peak-memory=88.1MB objects=2210 pools=bullets:9,hit-effects:9
//
// A round's peak memory is the peak of the resident set over the round (started again at each round's
// start); its objects and pools are the most seen at the end of any of its levels: the engine's live
// objects, and the gameplay pool's bullets and hit effects.
#include <iosfwd>
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "game/bot/RunWatch.h"
#include "game/level/GameManager.h"

class GameSession;

class CampaignRun {
public:
    /// Losses in a row at one level after which the bot is taken to be unable to finish it.
    static constexpr int MostLossesInARow = 3;
    /// Frames to wait for the reload after the play button was tapped. [Units: frames]
    static constexpr long long ReloadFrames = 600;

    /// What one round cost.
    struct Round {
        int levels = 0;
        int failed = 0;
        long long frames = 0;
        /// [Units: MB]
        double peakMegabytes = 0.0;
        std::size_t objects = 0;
        std::size_t bullets = 0;
        std::size_t hitEffects = 0;
    };
    /// The whole campaign.
    struct Summary {
        /// Rounds played to their end.
        std::vector<Round> rounds;
        int levels = 0;
        int completed = 0;
        int failed = 0;
        long long frames = 0;
        /// Why the campaign stopped before its last round; empty when it played every round.
        std::string stoppedBecause;
    };

    /// `levelFrames`: the frames one level may take before the bot counts as not finishing it.
    CampaignRun(GameSession& session, int rounds, long long levelFrames, std::ostream& out);
    /// Plays the campaign (the session's game started, its bot told to play on) and says how it went.
    Summary Play();
    /// The summary as the run's last line: "campaign: rounds=2 levels=24 completed=24 failed=0 ...".
    static std::string SummaryLine(const Summary& summary);

private:
    /// Looks at the level flow after each frame of the session.
    void Observe();
    /// A new gameplay scene has come: its level begins.
    void Begin(GameManager& flow);
    /// The level has ended, or reached its frame limit: its line and its share of the round.
    void EndLevel();
    /// Every level of the round is completed: its line, and the next round begins unless it was the last.
    void EndRound();
    void Stop(std::string why) { summary_.stoppedBecause = std::move(why); }
    /// One line on standard output and in the log.
    void Print(const std::string& line);
    /// The round's objects and pools with what the end of a level shows.
    static void Sample(Round& round);

    GameSession& session_;
    int rounds_;
    long long levelFrames_;
    std::ostream& out_;
    /// Levels completed make a round.
    int perRound_ = 1;
    Summary summary_;
    Round round_;
    bool done_ = false;
    engine::Ref<GameManager> level_;
    RunWatch watch_;
    /// The frame count when the level began.
    long long levelStart_ = 0;
    /// Frames waited for the reload since the level ended; negative while a level runs.
    long long waited_ = -1;
    int lossesInARow_ = 0;
    /// The level the campaign started at, where every round starts.
    int firstLevel_ = 0;
};
