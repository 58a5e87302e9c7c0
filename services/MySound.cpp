/*
 * Turns a cue into its clip key with KeyOf and hands the key to the sound manager, which does the
 * playing. The manager is looked up afresh on each call, so no pointer to it is kept here.
 * PlayMusic is static and needs no MySound object, while PlaySound is called on one.
 */
#include "services/MySound.h"

#include "services/SoundManager.h"

engine::Ref<MySound> MySound::Instance;

// A later MySound replaces an earlier one here without destroying it.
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
        case PickPixel:
            return "pick_pixel";
        case BridgePlank:
            return "bridge_plank";
        case PadPay:
            return "pad_pay";
        case Button:
            return "button";
        case RunnerCall:
            return "runner_call";
        case BruteStomp:
            return "brute_stomp";
        case HazardBurn:
            return "hazard_burn";
        case SpinnerHit:
            return "spinner_hit";
    }
    // Reached by a number cast to Sound that matches no case; without a default label, compilers
    // can warn about an enumerator that has no key.
    return {};
}

std::string_view MySound::KeyOf(Music music) {
    switch (music) {
        case Music::Play:
            return "music";
        case Music::Win:
            return "win";
        case Music::Lose:
            return "lose";
    }
    return {};
}

void MySound::PlaySound(Sound sound) {
    if (Kembra::SoundManager* manager = Kembra::SoundManager::Instance()) manager->PlaySfx(KeyOf(sound));
}

void MySound::PlaySound(Sound sound, float pitch) {
    if (Kembra::SoundManager* manager = Kembra::SoundManager::Instance()) manager->PlaySfx(KeyOf(sound), pitch);
}

void MySound::PlayMusic(Music music) {
    // Only Play passes true, the loop flag: Music::Win becomes PlayMusic("win", false).
    if (Kembra::SoundManager* manager = Kembra::SoundManager::Instance())
        manager->PlayMusic(KeyOf(music), music == Music::Play);
}
