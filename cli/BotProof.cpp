/*
 * Proves a level by letting the bot play it through in a headless session inside this process. The
 * level first goes through its file form and the parser, so one with problems is turned down
 * without a run. Observers then look at the session after each frame until there is an outcome,
 * the hero stops getting anywhere or the frame limit is reached, and their findings fill the
 * verdict. The time spent adds up over the prover's calls.
 */
#include "cli/BotProof.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <string>
#include <system_error>
#include <utility>

#include "cli/GameSession.h"
#include "content/CampaignLevels.h"
#include "content/levels/LevelFile.h"
#include "engine/Time.h"
#include "game/bot/RunDiagnosis.h"
#include "game/bot/RunWatch.h"
#include "game/enemies/EnemyNavMesh.h"
#include "game/level/Hero.h"
#include "game/level/LevelController.h"

namespace {

// The process id keeps processes apart and the atomic counter keeps calls within one apart, on
// several threads too. Only the path is made here, not the folder.
std::filesystem::path FreshFolder() {
    static std::atomic<int> made{0};
    return std::filesystem::temp_directory_path() /
           ("pixelhaul-proof-" + std::to_string(::getpid()) + "-" + std::to_string(made++));
}

double Since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

/// Whether the hero has stood within a unit of one place for BotProof::StuckFor.
class StandingStill {
public:
    // `at_` is an anchor, not the last position: it moves, and the clock restarts, only once the
    // hero is more than 1 unit from it on the ground plane. Slow but steady walking therefore
    // counts as progress, while pacing to and fro within the circle does not. Height is ignored.
    bool Observe(const Bot& bot) {
        const engine::Vec3 hero = bot.view().hero;
        const double now = engine::Time::time();
        const float dx = hero.x - at_.x, dz = hero.z - at_.z;
        if (dx * dx + dz * dz > 1.f) {
            at_ = hero;
            since_ = now;
        }
        return now - since_ >= BotProof::StuckFor;
    }

private:
    // So far off that the first look sets the anchor and starts the clock.
    engine::Vec3 at_{1e9f};
    double since_ = 0.0;
};

/// The closest call of a run: how near any enemy came to reaching the hero (its distance less its reach,
/// at the worst frame while the level ran), and the pixels he held at the end.
class CloseCalls {
public:
    void Observe() {
        const Hero* hero = Hero::Instance();
        const LevelController* level = LevelController::Instance();
        // A dead hero changes nothing, so `held_` keeps the count from his last living frame.
        if (!hero || !level || hero->playerState == Hero::PlayerState::Dead) return;
        held_ = hero->PixelsHeld();
        const engine::Vec3 at = hero->transform().position();
        for (const engine::Ref<engine::Transform>& group : {level->enemiesTransform, level->bossTransform}) {
            const engine::Transform* enemies = group.Get();
            for (int i = 0; enemies && i < enemies->childCount(); ++i) {
                const engine::Transform& enemy = enemies->GetChild(i);
                const auto* role = enemy.gameObject().GetComponent<EnemyNavMesh>();
                if (!role || !enemy.gameObject().activeInHierarchy() ||
                    role->characterState == EnemiesController::CharacterState::DeadState)
                    continue;
                // An enemy 3 units away with a reach of 1.2 gives 1.8; zero or less means it could
                // reach him. With no living enemy seen, the value stays at 1e9.
                closest_ = std::min(closest_, engine::Math::Distance(at, enemy.position()) - role->enemyAttackDistance);
            }
        }
    }
    float closest() const { return closest_; }
    int held() const { return held_; }

private:
    float closest_ = 1e9f;
    int held_ = 0;
};

}  // namespace

BotProof::BotProof(std::filesystem::path resourceFolder, std::filesystem::path soundFolder)
    : resourceFolder_(std::move(resourceFolder)), soundFolder_(std::move(soundFolder)) {}

LevelVerdict BotProof::Prove(const LevelDescription& level, int number) {
    const LevelFile file = LevelFile::Parse(LevelFile::Write(level), "Level" + std::to_string(number) + ".json");
    LevelVerdict verdict;
    if (!file.ok()) {
        verdict.why = "checker: " + file.ProblemLines().front();
        return verdict;
    }
    RunOptions options;
    options.headless = true;
    options.autoplay = true;
    options.level = number;
    options.resourceFolder = resourceFolder_;
    options.soundFolder = soundFolder_;
    options.dataDir = FreshFolder();
    const auto started = std::chrono::steady_clock::now();
    {
        // The block ends the session before its data folder is removed, and lets the run time
        // include the shutdown.
        GameSession session(options);
        std::string error;
        session.Open(GameSession::Surface::None, error);
        session.StartGame(number);
        CampaignLevels::Current().Replace(number, file, "Level" + std::to_string(number));
        RunWatch watch;
        RunDiagnosis diagnosis;
        StandingStill still;
        CloseCalls calls;
        // Counted in frames at 60 a second, so a slow machine gets the same length of play: 90 s
        // would be 5,400 frames.
        const auto limit = static_cast<long long>(std::ceil(TimeBound * 60.0));
        GameSession::FrameSettings& frames = session.frames();
        frames.botPlays = true;
        frames.beforeFrame = [&] { return engine::Time::frameCount() < limit; };
        frames.afterFrame = [&] {
            tickSeconds_ += session.lastFrameTimes().bot;
            watch.Observe();
            diagnosis.Observe(session.bot());
            const bool stuck = still.Observe(session.bot());
            // Follows `watch.Observe()`, so the frame that brings the outcome is already left out.
            if (watch.outcome() == RunWatch::Outcome::None) calls.Observe();
            return watch.outcome() == RunWatch::Outcome::None && !stuck;
        };
        session.Play();
        // A run cut off by the limit or by standing still is neither proven nor failed; `why` is
        // filled for both kinds of unproven run.
        verdict.proven = watch.outcome() == RunWatch::Outcome::Completed;
        verdict.failed = watch.outcome() == RunWatch::Outcome::Failed;
        verdict.seconds = engine::Time::time();
        verdict.frames = engine::Time::frameCount();
        verdict.pixels = watch.pixels();
        verdict.kills = watch.kills();
        verdict.closest = calls.closest();
        verdict.spare = calls.held();
        if (!verdict.proven) verdict.why = diagnosis.Why(watch.outcome());
    }
    runSeconds_ += Since(started);
    // With an error code, a folder that can't be removed doesn't throw and the verdict still gets
    // back.
    std::error_code removed;
    std::filesystem::remove_all(options.dataDir, removed);
    return verdict;
}
