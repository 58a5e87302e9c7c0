#pragma once
// The player's persistent record (level, coins, play count, tablets, first-open time, owned skins and
// the selected one), kept in the encrypted save file. Loaded when the profile is first asked for; every
// change marks it dirty and the whole file is rewritten at most once a frame, and also when the
// application is paused or quits. The VIP flag lives in memory only.
//
// Nothing is lost without a word: an unreadable save file is moved aside as "save.dat.bad" before a
// fresh profile replaces it (and, where it cannot be moved, it is not written over); a save that fails
// writes one warning to the log and leaves its reason in SaveProblem() for the HUD and the command line,
// and the game goes on. The next change, pause or quit tries again, and a save that succeeds writes the
// whole record. Temporary files that a crash left in the middle of a save are removed at loading.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/Singleton.h"

namespace Kembra {

class Profile : public Singleton<Profile> {
public:
    /// The saved record; its fields, in this order, are the keys of the save file's JSON text.
    struct UserData {
        std::int32_t nCoins = 0;
        /// Kept at 1 or more.
        std::int32_t level = 1;
        std::int32_t playCount = 0;
        /// A stored value of 0 or less is corrected to 1 on loading.
        std::int32_t nTablets = 1;
        /// Local time of the first opening as "MM/dd/yyyy HH:mm:ss".
        std::string firstTime;
        /// Owned skin names in the order they were obtained.
        std::vector<std::string> skins;
        /// Index into `skins` of the selected skin; may point outside it.
        std::int32_t currentSkin = 0;

        template <class V>
        void Fields(V& v) {
            v("nCoins", nCoins);
            v("level", level);
            v("playCount", playCount);
            v("nTablets", nTablets);
            v("firstTime", firstTime);
            v("skins", skins);
            v("currentSkin", currentSkin);
        }
        bool operator==(const UserData&) const = default;
    };

    /// The pass phrase the save file's key is derived from (a build setting).
    static const std::string_view Passphase;
    /// Appended to the persistent data folder to form the save file's path.
    static constexpr std::string_view SaveFile = "/save.dat";

    bool Vip() const { return _vip; }
    /// Announces VipChanged on a real change; not saved.
    void SetVip(bool vip);
    int CoinAmount() const { return _data ? _data->nCoins : 0; }
    /// Stored as given; always announces CoinAmountChanged.
    void SetCoinAmount(int coins);
    int Level() const { return _data ? _data->level : 1; }
    /// Values below 2 store 1.
    void SetLevel(int level);
    int PlayCount() const { return _data ? _data->playCount : 0; }
    void SetPlayCount(int count);
    int TabletAmount() const { return _data ? _data->nTablets : 1; }
    void SetTabletAmount(int tablets);
    int CurrentSkinIndex() const { return _data ? _data->currentSkin : 0; }
    /// Ignored unless 0 <= index < number of owned skins.
    void SetCurrentSkinIndex(int index);
    /// The selected owned skin, or "" when the index lies outside the list.
    std::string CurrentSkin() const;
    /// Selects an owned skin by exact name; an unknown name is ignored.
    void SetCurrentSkin(std::string_view name);
    /// The owned-skins list itself, or nullptr while there is no record.
    const std::vector<std::string>* Skins() const { return _data ? &_data->skins : nullptr; }
    /// Adds a new skin and selects it; an empty or owned name is ignored.
    void UnlockSkin(std::string_view name);
    /// The stored first-open time, or now when none is stored or it does not parse.
    std::chrono::system_clock::time_point FirstOpenTime() const;

    /// Why the last save failed, naming the file and the system's words ("cannot write
    /// /data/save.dat: No space left on device"); empty while the save file holds what was last saved.
    const std::string& SaveProblem() const { return _saveProblem; }
    /// Saves now when anything is unsaved: a change since the last save, or a save that failed. True
    /// when the save file holds the record afterwards.
    bool SaveNow();

    /// The record as loaded and changed (tests and tools read it).
    const std::optional<UserData>& Data() const { return _data; }
    /// Local time in the first-open form "MM/dd/yyyy HH:mm:ss".
    static std::string FormatFirstOpen(std::chrono::system_clock::time_point time);
    static std::optional<std::chrono::system_clock::time_point> ParseFirstOpen(std::string_view text);

protected:
    void Awake() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    void RequestSave() { _modifed = true; }
    void Initialize() { LoadLocal(); }
    void LoadLocal();
    /// False when the save failed; SaveProblem() says why.
    bool SaveLocal();
    /// Saves now if anything changed since the last save.
    void SaveIfDirty();
    /// An unreadable save file that is in the way of a fresh one: moved aside, or left in place (and
    /// `_keepBeforeSave` set) when it cannot be.
    void KeepUnreadable(const std::filesystem::path& file, const std::string& problem);
    /// Takes the reason of a failed save (empty: it succeeded); logs when saving starts failing, fails
    /// for another reason, or works again.
    bool Saved(std::string problem);

    std::optional<UserData> _data;
    bool _vip = false;
    bool _modifed = false;
    /// The save file could not be read nor moved aside; it is moved before anything is written over it.
    bool _keepBeforeSave = false;
    std::string _saveProblem;
};

}  // namespace Kembra
