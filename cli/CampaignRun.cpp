/*
 * Drives a whole campaign from a hook that the session calls after each frame. Play installs the
 * hook and blocks in the session; Observe then moves between two states held in waited_: a level
 * running (negative) and waiting for the next scene (zero or more). Begin starts a level when a
 * different GameManager appears, EndLevel books its result, and EndRound closes a round once
 * enough levels are won. The run ends when done_ is set or a reason to stop is stored, and both
 * are read by the hook's return value.
 */
#include "cli/CampaignRun.h"

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <sstream>

#include "cli/GameSession.h"
#include "cli/ProcessMemory.h"
#include "cli/RunWords.h"
#include "content/levels/LevelNumbering.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "game/weapons/ObjectPool.h"
#include "services/Profile.h"

namespace {

std::string Megabytes(double megabytes) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1fMB", megabytes);
    return text;
}

std::string RoundLine(int number, const CampaignRun::Round& round) {
    std::ostringstream line;
    line << "round: " << number << " levels=" << round.levels << " failed=" << round.failed
         << " frames=" << round.frames << " peak-memory=" << Megabytes(round.peakMegabytes)
         << " objects=" << round.objects << " pools=bullets:" << round.bullets << ",hit-effects:" << round.hitEffects;
    return line.str();
}

}  // namespace

CampaignRun::CampaignRun(GameSession& session, int rounds, long long levelFrames, std::ostream& out)
    : session_(session), rounds_(rounds), levelFrames_(levelFrames), out_(out) {}

void CampaignRun::Print(const std::string& line) {
    engine::Log::Info("Run: " + line);
    out_ << line << "\n";
}

void CampaignRun::Sample(Round& round) {
    round.objects = std::max(round.objects, engine::Object::LiveCount());
    if (const ObjectPool* pool = ObjectPool::Instance()) {
        round.bullets = std::max(round.bullets, pool->PooledBullets.size());
        round.hitEffects = std::max(round.hitEffects, pool->PooledHitEffect.size());
    }
}

CampaignRun::Summary CampaignRun::Play() {
    // At least 1, because EndLevel compares the rising count of wins with this by equality: a 0
    // would never be met and no round would end.
    perRound_ = std::max(1, LevelNumbering::ShippedCount());
    ProcessMemory::RestartPeak();
    GameSession::FrameSettings& frames = session_.frames();
    frames.botPlays = true;
    frames.afterFrame = [this] {
        Observe();
        return !done_ && summary_.stoppedBecause.empty();
    };
    session_.Play();
    // With neither a finished last round nor a reason of its own, the session must have ended from
    // outside the campaign.
    if (!done_ && summary_.stoppedBecause.empty()) Stop("the run was asked to quit");
    return summary_;
}

void CampaignRun::Observe() {
    // The manager of the level just ended stays in level_ while the reload is pending, so only a
    // new scene's manager starts a level and resets the wait.
    if (GameManager* flow = GameManager::Instance(); flow && level_ != flow) Begin(*flow);
    // While waiting, the ended level must not be watched any more, or EndLevel would book it again
    // on the next frame. The wait gives up on frame 601, the first one above ReloadFrames.
    if (waited_ >= 0) {
        if (++waited_ > ReloadFrames) Stop("the gameplay scene did not reload after the play button was tapped");
        return;
    }
    if (!level_) return;
    watch_.Observe();
    // Reaching the frame limit leaves the outcome at None, which EndLevel reads as the bot not
    // finishing.
    if (watch_.outcome() == RunWatch::Outcome::None && engine::Time::frameCount() - levelStart_ < levelFrames_) return;
    EndLevel();
}

void CampaignRun::Begin(GameManager& flow) {
    // Set once, since 0 means not yet known; later rounds return to this level.
    if (firstLevel_ == 0) firstLevel_ = flow.levelPlay;
    level_ = flow;
    watch_ = RunWatch();
    levelStart_ = engine::Time::frameCount();
    waited_ = -1;
}

void CampaignRun::EndLevel() {
    const RunWatch::Outcome outcome = watch_.outcome();
    const long long frames = engine::Time::frameCount() - levelStart_;
    const int level = level_->levelPlay;
    Kembra::Profile* profile = Kembra::Profile::Instance();
    // Having no profile counts as saved, so "saved=no" is printed only when a save was tried and
    // failed.
    const bool saved = !profile || profile->SaveNow();
    const std::string_view what = RunWords::Outcome(outcome);
    std::ostringstream line;
    line << "result: " << what << " level=" << level << " frames=" << frames << " pixels=" << watch_.pixels()
         << " kills=" << watch_.kills() << (saved ? "" : " saved=no");
    Print(line.str());
    Sample(round_);
    ++summary_.levels;
    round_.frames += frames;
    summary_.frames += frames;
    // The bot taps the panel's play button from now on; the reload brings the next level.
    waited_ = 0;
    // Such a level is in the totals for levels and frames, but neither completed nor failed.
    if (outcome == RunWatch::Outcome::None) return Stop("the bot did not finish level " + std::to_string(level));
    if (outcome == RunWatch::Outcome::Failed) {
        ++summary_.failed;
        ++round_.failed;
        // Any win sets this back to 0, so losses spread over different levels do not add up to a
        // stop.
        if (++lossesInARow_ >= MostLossesInARow)
            Stop("the bot lost level " + std::to_string(level) + " " + std::to_string(lossesInARow_) +
                 " times in a row");
        return;
    }
    lossesInARow_ = 0;
    ++summary_.completed;
    // Only wins count here, while lost tries still add frames: with 12 shipped files, 12 wins and
    // 2 losses give levels=12 failed=2 and the frames of all 14 tries.
    if (++round_.levels == perRound_) EndRound();
}

void CampaignRun::EndRound() {
    // Must be read before the peak is restarted below, which would drop this round's figure.
    round_.peakMegabytes = ProcessMemory::PeakMegabytes();
    summary_.rounds.push_back(round_);
    Print(RoundLine(static_cast<int>(summary_.rounds.size()), round_));
    if (static_cast<int>(summary_.rounds.size()) == rounds_) {
        done_ = true;
        return;
    }
    round_ = Round();
    // The next round plays the same levels: the reload that the play button asks for builds the level
    // the profile holds.
    if (Kembra::Profile* profile = Kembra::Profile::Instance()) profile->SetLevel(firstLevel_);
    ProcessMemory::RestartPeak();
}

std::string CampaignRun::SummaryLine(const Summary& summary) {
    std::ostringstream line;
    line << "campaign: rounds=" << summary.rounds.size() << " levels=" << summary.levels
         << " completed=" << summary.completed << " failed=" << summary.failed << " frames=" << summary.frames;
    // A campaign stopped in its first round has no finished round to compare, and front() and
    // back() need one.
    if (!summary.rounds.empty()) {
        const Round& first = summary.rounds.front();
        const Round& last = summary.rounds.back();
        double most = 0.0;
        for (const Round& round : summary.rounds) most = std::max(most, round.peakMegabytes);
        line << " peak-memory=first:" << Megabytes(first.peakMegabytes) << ",last:" << Megabytes(last.peakMegabytes)
             << ",most:" << Megabytes(most) << " objects=first:" << first.objects << ",last:" << last.objects
             << " pools=first:bullets:" << first.bullets << ",hit-effects:" << first.hitEffects
             << ",last:bullets:" << last.bullets << ",hit-effects:" << last.hitEffects;
    }
    return line.str();
}
