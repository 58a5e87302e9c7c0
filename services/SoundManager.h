#pragma once
// The game's sound effects and music. A level designer puts one on an object and fills `clips`; when it
// wakes it registers itself (Instance()), takes two audio sources of its object (adding two when the
// object has fewer) for effects and music, and indexes the clips by name. Effects and music obey the
// player's switches (Preference): switched off, nothing new starts; what already plays goes on.
//
// Effects with their own pitch each get a spare source, so that pitches do not affect one another; a
// source is spare again once its clip's length has passed in real time (game pauses do not hold it).
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"

namespace Kembra {

class SoundManager : public engine::Behaviour {
public:
    SoundManager() = default;
    /// A manager holding `clips` (what a level designer sets before it wakes).
    explicit SoundManager(std::vector<std::shared_ptr<engine::AudioClip>> clips) : clips(std::move(clips)) {}

    /// The registered sound manager, or nullptr when none woke or its object is gone.
    static SoundManager* Instance();

    /// Played clips, found by their names (exact, case-sensitive). Read when the manager wakes.
    std::vector<std::shared_ptr<engine::AudioClip>> clips;

    /// Plays the clip `key` once over the effects source; nothing for an unknown key or with effects off.
    void PlaySfx(std::string_view key);
    /// Plays the clip `key` once at `pitch` on a spare source of its own.
    void PlaySfx(std::string_view key, float pitch);
    /// Starts the clip `key` as music after `delay` seconds, unless music is off or `key` is the music
    /// started last (asking again never restarts it, even once it has ended; StopMusic forgets it).
    void PlayMusic(std::string_view key, bool loop = true, float delay = 0.f);
    /// `music` is the music started last and not stopped.
    bool IsMusicPlaying(std::string_view music) const;
    void StopMusic();
    /// Restarts the current music from its beginning when music is on and it has stopped playing.
    void ResumeMusic();
    void SetLoopMusic(bool value);
    /// The music switch has just been changed by the player and takes effect at once: off stops the
    /// music (the music asked for is kept), on starts it again from its beginning (ResumeMusic).
    void ApplyMusicSwitch();
    /// Holds the music where it is (the game is paused) or lets it go on from there.
    void HoldMusic(bool held);
    /// The music is held by HoldMusic.
    bool MusicHeld() const;

protected:
    void Awake() override;

private:
    void ChoosePlayers();
    void FillDictionary();
    std::shared_ptr<engine::AudioClip> GetAudioClip(std::string_view key) const;
    bool MusicPlaying() const { return !_currentMusicKey.empty(); }
    /// The first spare source still alive, or a new one on this object.
    engine::AudioSource& TakePitchedPlayer();
    static bool SfxOn();
    static bool MusicOn();

    engine::Ref<engine::AudioSource> _sfxPlayer;
    engine::Ref<engine::AudioSource> _musicPlayer;
    std::string _currentMusicKey;
    /// Spare sources for pitched effects, the longest-free first.
    std::deque<engine::Ref<engine::AudioSource>> _pitchedSfxPlayers;
    std::map<std::string, std::shared_ptr<engine::AudioClip>, std::less<>> _dict;
    static engine::Ref<SoundManager> _instance;
};

}  // namespace Kembra
