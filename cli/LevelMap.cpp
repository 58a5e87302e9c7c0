/*
 * Turns one level file into a picture. Run picks and reads the file, gives the run a data folder,
 * has Play gather the mesh and perhaps the bot's route from a headless session, then passes both
 * to LevelMapPainter and saves the image. Play uses a single session twice: first without the bot
 * until the level stands, then with it until the run ends or the time is up.
 */
#include "cli/LevelMap.h"

#include <cmath>
#include <ostream>

#include "cli/DataFolder.h"
#include "cli/GameSession.h"
#include "cli/LevelMapPainter.h"
#include "cli/RunWords.h"
#include "content/CampaignLevels.h"
#include "content/levels/LevelFile.h"
#include "content/levels/LevelFolder.h"
#include "content/levels/LevelNumbering.h"
#include "engine/NavMesh.h"
#include "engine/Time.h"
#include "game/bot/RunWatch.h"
#include "game/level/LevelController.h"
#include "game/player/PlayerController.h"

namespace {

constexpr int BadInput = 2;
/// Frames the game may take to load the level and bake its mesh.
constexpr int LoadFrames = 600;
/// Frames between two points of the bot's route.
constexpr long long RouteEvery = 3;

}  // namespace

LevelMap::LevelMap(RunOptions options, std::ostream& out, std::ostream& err)
    : options_(std::move(options)), out_(out), err_(err) {}

int LevelMap::ShippedCount() const {
    const LevelFolder folder(options_.resourceFolder / "Levels");
    int count = 0;
    // Files whose names give no level number are left out of the count, because the count is what
    // level numbers are compared with and mapped by.
    for (const std::filesystem::path& path : folder.files())
        if (LevelFolder::NumberOf(path.filename().string())) ++count;
    return count;
}

std::filesystem::path LevelMap::ShippedFile(int level) const {
    const int number = LevelNumbering::FileNumber(level, ShippedCount());
    return options_.resourceFolder / "Levels" / ("Level" + std::to_string(number) + ".json");
}

bool LevelMap::Play(const LevelFile& file, int level, std::vector<engine::Vec3>& mesh, std::vector<engine::Vec3>& route,
                    std::string& outcome) {
    GameSession session(options_);
    std::string error;
    // The result goes unchecked because opening without a window always succeeds.
    session.Open(GameSession::Surface::None, error);
    session.StartGame(level);
    // Put in place before the first frame is played, so the loading frames below already find this
    // file under the level's number.
    CampaignLevels::Current().Replace(level, file, file.fileName());
    // The level loads and bakes its mesh without the bot.
    GameSession::FrameSettings& frames = session.frames();
    frames.beforeFrame = [] {
        // Both the mesh and the level controller must be there before loading counts as done. The
        // frame limit keeps a level that never gets that far from looping forever.
        return engine::Time::frameCount() < LoadFrames && !(engine::NavMesh::IsBuilt() && LevelController::Instance());
    };
    session.Play();
    // Play also returns when the frame limit is reached, so the mesh has to be checked again here.
    if (!engine::NavMesh::IsBuilt()) {
        err_ << "pixelhaul: the level's navigation mesh was not baked; see the run's log\n";
        return false;
    }
    // Taken before the bot moves, so the map shows the mesh as it stood after loading.
    engine::NavMesh::Triangles(mesh);
    if (!options_.autoplay) return true;
    RunWatch watch;
    // Game time turned into frames at 60 a second: 300 s gives 18000 frames.
    const auto limit = static_cast<long long>(std::ceil(RouteSeconds * 60.0));
    long long played = 0;
    frames.botPlays = true;
    // These two functions hold references to locals of this method, so they are good for the Play
    // call below and no longer.
    frames.beforeFrame = [&] { return played < limit; };
    frames.afterFrame = [&] {
        watch.Observe();
        const PlayerController* hero = PlayerController::Instance();
        // Points are taken at played 0, 3, 6 and so on, which makes at most 6000 for a full-length
        // run. Frames without a hero add none.
        if (hero && played % RouteEvery == 0) route.push_back(hero->transform().position());
        ++played;
        return watch.outcome() == RunWatch::Outcome::None;
    };
    session.Play();
    // This is the engine's own count rather than `played`, so the loading frames are in it.
    outcome = std::string(RunWords::Outcome(watch.outcome())) + " in " + std::to_string(engine::Time::frameCount()) +
              " frames";
    return true;
}

int LevelMap::Run(const std::filesystem::path& file, const std::filesystem::path& picture) {
    const int level = options_.level.value_or(1);
    // Past the shipped files the campaign plays generated levels; the file they would wrap to is not it.
    if (file.empty() && level > ShippedCount()) {
        err_ << "pixelhaul: level " << level
             << " is a generated level; write it with `pixelhaul levels generate --from " << level
             << " --count 1 --out DIR` and map that file\n";
        return BadInput;
    }
    const std::filesystem::path path = file.empty() ? ShippedFile(level) : file;
    const LevelFile read = LevelFile::Read(path, path.filename().string());
    if (!read.ok()) {
        for (const std::string& line : read.ProblemLines()) err_ << line << "\n";
        err_ << "pixelhaul: " << path.string() << " is not drawn while it has problems (see the lines above)\n";
        return BadInput;
    }
    DataFolder data(options_.dataDir, DataFolder::Owner::Nobody);
    std::string error;
    if (!data.Make(error)) {
        err_ << "pixelhaul: " << error << "\n";
        return BadInput;
    }
    // Play copies options_ into its session, so the folder must be set before that call.
    options_.dataDir = data.path();
    std::vector<engine::Vec3> mesh, route;
    std::string outcome;
    const bool played = Play(read, level, mesh, route, outcome);
    std::error_code removed;
    // Play's session has ended by now, and the folder goes before the return below, so a failed
    // run is cleaned up too. The error code keeps a failed removal from throwing; it does not
    // change the result.
    if (data.fresh()) std::filesystem::remove_all(data.path(), removed);
    if (!played) return BadInput;

    std::string title = path.filename().string();
    if (!read.level().name.empty()) title += ": " + read.level().name;
    if (!outcome.empty()) title += " (the bot's run " + outcome + ")";
    LevelMapPainter painter(read.level(), std::move(mesh), std::move(route), title);
    // A missing font costs the labels, not the map: the picture is still saved and the exit code
    // stays 0.
    if (!painter.Paint()) err_ << "pixelhaul: warning: the font could not be read; the map has no labels\n";
    if (!painter.image().Save(picture)) {
        err_ << "pixelhaul: cannot write the map to " << picture.string() << "\n";
        return BadInput;
    }
    out_ << "map: " << picture.string() << " " << painter.image().width << "x" << painter.image().height;
    if (!outcome.empty()) out_ << " bot " << outcome;
    out_ << "\n";
    return 0;
}
