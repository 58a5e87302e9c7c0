#include "content/CampaignLevels.h"

#include <limits>
#include <utility>

#include "content/levels/LevelBuilder.h"
#include "content/levels/LevelFile.h"
#include "content/levels/LevelNumbering.h"
#include "content/levels/generator/GeneratedLevels.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Templates.h"

CampaignLevels& CampaignLevels::Current() { return engine::Engine::Current().Module<CampaignLevels>(); }

// The entry holds its own description, so `file` need not outlive the call. A second call for the
// same number overwrites the first. ok() is not checked here.
void CampaignLevels::Replace(int number, const LevelFile& file, std::string rootName) {
    standIns_.insert_or_assign(number, StandIn{file.level(), std::move(rootName)});
}

engine::GameObject* CampaignLevels::Place(int number, engine::Transform* parent) {
    if (auto standIn = standIns_.find(number); standIn != standIns_.end())
        return Build(standIn->second.rootName, standIn->second.level, parent);
    // While a level is played, the worker makes the generated level after it.
    const int shipped = LevelNumbering::ShippedCount();
    // With 20 shipped files, playing 19 prepares nothing, because 20 is a file, while playing 20
    // prepares 21. The upper bound keeps number + 1 from overflowing.
    if (shipped > 0 && number >= shipped && number < std::numeric_limits<int>::max())
        GeneratedLevels::Current().Prepare(number + 1);
    // Without a generated level, control falls through to Shipped with the same number.
    if (shipped > 0 && number > shipped)
        if (std::optional<LevelDescription> generated = Generated(number))
            return Build("Level" + std::to_string(number), *generated, parent);
    return Shipped(number, parent);
}

std::optional<LevelDescription> CampaignLevels::Generated(int number) {
    std::optional<LevelDescription> generated = GeneratedLevels::Current().Take(number);
    if (!generated)
        engine::Log::Warning("Levels: no proven generated level " + std::to_string(number) +
                             "; the hand-built levels play again");
    return generated;
}

engine::GameObject* CampaignLevels::Shipped(int number, engine::Transform* parent) {
    const std::string path = LevelNumbering::ResourcePath(number);
    const std::optional<std::string> text = engine::Resources::LoadText(path);
    if (!text) return nullptr;
    // "Levels/Level7" gives "Level7". Without a slash, npos + 1 wraps to 0 and the whole path is
    // kept. The root is named after the file read, which can differ from `number`.
    const std::string stem = path.substr(path.rfind('/') + 1);
    const LevelFile file = LevelFile::Parse(*text, stem + ".json");
    if (!file.ok()) {
        engine::Log::Error("Level file " + stem + ".json has problems: " + file.ProblemLines().front());
        return nullptr;
    }
    return Build(stem, file.level(), parent);
}

engine::GameObject* CampaignLevels::Build(const std::string& rootName, const LevelDescription& level,
                                          engine::Transform* parent) {
    // `level` is captured by reference, so the filling has to happen before this call returns.
    return engine::Templates::InstantiateWith(
        rootName, [&level](engine::GameObject& root) { LevelBuilder::Fill(root, level); }, parent);
}
