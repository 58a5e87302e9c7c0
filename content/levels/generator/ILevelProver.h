#pragma once
// Plays a level with the bot, headless, and says whether it completed it within a time bound. The
// generator's proof (LevelForge) uses one; the command line registers the one that runs the bot
// (Kembra::Implementation<ILevelProver>), since the bot and the game session sit above the content.
#include "content/levels/LevelDescription.h"
#include "content/levels/generator/LevelVerdict.h"

class ILevelProver {
public:
    /// Game time the bot has to complete a level. [Units: s]
    static constexpr double TimeBound = 180.0;

    virtual ~ILevelProver() = default;
    /// The bot's run of `level` played as level `number`; `level` passes the checker.
    virtual LevelVerdict Prove(const LevelDescription& level, int number) = 0;
};
