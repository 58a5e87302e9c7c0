/*
 * Plays effects and music by clip name on audio sources of its own object. Awake must run first:
 * it picks the sources and indexes the clips that later lookups use. Ordinary effects share one
 * source, music has another, and pitched effects borrow from a pool that grows on demand.
 * _currentMusicKey remembers the requested track and decides whether PlayMusic has anything to do,
 * while the Preference switches are asked afresh at each request to play.
 */
#include "services/SoundManager.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Tween.h"
#include "services/Preference.h"

namespace Kembra {

engine::Ref<SoundManager> SoundManager::_instance;

SoundManager* SoundManager::Instance() { return _instance.Get(); }

bool SoundManager::SfxOn() {
    // Without a Preference instance the answer is off, so nothing plays.
    Preference* p = Preference::Instance();
    return p && p->SfxOn();
}

bool SoundManager::MusicOn() {
    Preference* p = Preference::Instance();
    return p && p->MusicOn();
}

void SoundManager::Awake() {
    _instance = this;
    ChoosePlayers();
    FillDictionary();
}

void SoundManager::ChoosePlayers() {
    std::vector<engine::AudioSource*> found;
    for (auto& component : gameObject().components())
        if (auto* source = dynamic_cast<engine::AudioSource*>(component.get())) found.push_back(source);
    if (found.size() < 2) {
        // A single source of the designer's stays as it is; the manager plays on two of its own.
        _sfxPlayer = gameObject().AddComponent<engine::AudioSource>();
        _musicPlayer = gameObject().AddComponent<engine::AudioSource>();
        return;
    }
    // Component order decides the roles: the first source plays effects, the second music, and
    // further ones are left alone.
    _sfxPlayer = found[0];
    _musicPlayer = found[1];
}

void SoundManager::FillDictionary() {
    for (const auto& clip : clips) {
        if (!clip) continue;
        // The first clip of a name is the one played; a second of the same name is a designer's mistake.
        if (!_dict.emplace(clip->name(), clip).second)
            engine::Log::Warning("SoundManager: clip '" + clip->name() + "' is listed twice; the first is used");
    }
}

std::shared_ptr<engine::AudioClip> SoundManager::GetAudioClip(std::string_view key) const {
    auto it = _dict.find(key);
    return it == _dict.end() ? nullptr : it->second;
}

void SoundManager::PlaySfx(std::string_view key) {
    if (!SfxOn()) return;
    auto clip = GetAudioClip(key);
    if (!clip) return;
    if (engine::AudioSource* player = _sfxPlayer.Get()) player->PlayOneShot(clip);
}

// Takes the source that has been spare longest, dropping entries whose reference has become empty
// on the way.
engine::AudioSource& SoundManager::TakePitchedPlayer() {
    while (!_pitchedSfxPlayers.empty()) {
        engine::Ref<engine::AudioSource> next = _pitchedSfxPlayers.front();
        _pitchedSfxPlayers.pop_front();
        if (next) return *next;
    }
    // Kept for good: it joins the spare ones once its clip is over.
    return gameObject().AddComponent<engine::AudioSource>();
}

void SoundManager::PlaySfx(std::string_view key, float pitch) {
    if (!SfxOn()) return;
    auto clip = GetAudioClip(key);
    if (!clip) return;
    engine::AudioSource& player = TakePitchedPlayer();
    // Pitch belongs to the source and not to the one shot, so overlapping pitched sounds need a
    // source each.
    player.pitch = pitch;
    player.PlayOneShot(clip);
    // Real time, as sounds play: a paused game must not keep its sources busy.
    engine::Ref<engine::AudioSource> spare(player);
    engine::Tween::Delay(
        clip->length(), [this, spare] { _pitchedSfxPlayers.push_back(spare); }, this)
        .SetUnscaled();
}

void SoundManager::PlayMusic(std::string_view key, bool loop, float delay) {
    // The same key again is ignored, so a track does not restart; StopMusic must come first to
    // replay it. An unknown key returns below before the current track is touched.
    if (!MusicOn() || key == _currentMusicKey) return;
    auto clip = GetAudioClip(key);
    if (!clip) return;
    _currentMusicKey = key;
    engine::AudioSource* music = _musicPlayer.Get();
    if (!music) return;
    music->Stop();
    music->clip = clip;
    music->PlayDelayed(delay);
    music->loop = loop;
}

bool SoundManager::IsMusicPlaying(std::string_view music) const { return MusicPlaying() && _currentMusicKey == music; }

void SoundManager::StopMusic() {
    // Forgetting the key lets the next PlayMusic start the same track again.
    _currentMusicKey.clear();
    if (engine::AudioSource* music = _musicPlayer.Get()) music->Stop();
}

void SoundManager::ResumeMusic() {
    if (!MusicOn() || !MusicPlaying()) return;
    engine::AudioSource* music = _musicPlayer.Get();
    if (music && !music->isPlaying()) music->Play();
}

void SoundManager::SetLoopMusic(bool value) {
    if (engine::AudioSource* music = _musicPlayer.Get()) music->loop = value;
}

}  // namespace Kembra

namespace Kembra {

// Switching off stops the source but, unlike StopMusic, keeps _currentMusicKey, so the track is
// still known when the switch comes back on.
void SoundManager::ApplyMusicSwitch() {
    if (MusicOn()) return ResumeMusic();
    if (engine::AudioSource* music = _musicPlayer.Get()) music->Stop();
}

// Sets only the pause flag; the key, the clip and the Preference switch stay as they are.
void SoundManager::HoldMusic(bool held) {
    if (engine::AudioSource* music = _musicPlayer.Get()) music->paused = held;
}

bool SoundManager::MusicHeld() const {
    const engine::AudioSource* music = _musicPlayer.Get();
    return music && music->paused;
}

}  // namespace Kembra
