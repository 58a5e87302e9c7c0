/*
 * Exposed holds all the conditions for harm, so obstacles need only a null test before Strike,
 * which checks nothing again.
 */
#include "game/enemies/HeroHarm.h"

#include "game/level/GameManager.h"
#include "game/level/Hero.h"

const engine::Transform* HeroHarm::Exposed() {
    const GameManager* flow = GameManager::Instance();
    if (!flow || flow->gameState == GameManager::GameState::S0Loading ||
        flow->gameState == GameManager::GameState::S2GamePause)
        return nullptr;
    const Hero* hero = Hero::Instance();
    if (!hero || hero->playerState == Hero::PlayerState::Dead) return nullptr;
    // His body, as the enemies reach for it.
    const engine::Transform* body = hero->player.Get();
    // The hero object's own transform stands in for an unset body, so null always means he cannot
    // be harmed.
    return body ? body : &hero->transform();
}

void HeroHarm::Strike(MySound::Sound sound) {
    if (MySound* cues = MySound::Instance.Get()) cues->PlaySound(sound);
    if (GameManager* flow = GameManager::Instance()) flow->LevelFailed();
}
