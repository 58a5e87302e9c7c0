#include "services/MySound.h"

#include "services/SoundManager.h"

engine::Ref<MySound> MySound::Instance;

void MySound::Awake() { Instance = this; }

std::string_view MySound::KeyOf(Sound sound) {
    switch (sound) {
        case BreakDown1:
            return "BreakDown1";
        case BreakDown2:
            return "BreakDown2";
        case BreakDown3:
            return "BreakDown3";
        case Fire:
            return "fire";
        case RocketFire:
            return "rocket_fire";
        case RocketImpact:
            return "rocket_impact";
        case UsePixel:
            return "use_pixel";
    }
    return {};
}

void MySound::PlaySound(Sound sound) {
    if (Kembra::SoundManager* manager = Kembra::SoundManager::Instance()) manager->PlaySfx(KeyOf(sound));
}
