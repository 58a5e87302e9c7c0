/*
 * Holds the player's record in memory and writes it back as a whole. Loading takes the record from
 * the file or sets up a fresh one, then repairs some values. Setters change the record and raise a
 * dirty flag, which the per-frame update turns into one save however many changes came before it.
 * A failed save leaves its reason behind, and that text, not the dirty flag, makes pause and quit
 * try again.
 */
#include "services/Profile.h"

#include <algorithm>
#include <cctype>
#include <ctime>

#include "app/EventManager.h"
#include "engine/Application.h"
#include "engine/AtomicFile.h"
#include "engine/Log.h"
#include "services/SaveFile.h"

#ifndef PIXELHAUL_SAVE_PASSPHRASE
#error "PIXELHAUL_SAVE_PASSPHRASE must be set by the build"
#endif

namespace Kembra {

const std::string_view Profile::Passphase = PIXELHAUL_SAVE_PASSPHRASE;

namespace {

const char* const DefaultSkins[] = {"Humanoid", "Boy", "Girl"};

// Without an event manager the change still takes effect, but nobody is told.
void Announce(EventType type) {
    if (EventManager* bus = EventManager::Instance()) bus->Annouce(type);
}

std::filesystem::path SavePath() { return SaveFile::In(engine::Application::persistentDataPath()); }

}  // namespace

void Profile::Awake() { LoadLocal(); }

void Profile::LoadLocal() {
    const std::filesystem::path file = SavePath();
    if (int removed = engine::AtomicFile::RemoveStaleTemporaries(file))
        engine::Log::Info("[Profile] Removed " + std::to_string(removed) +
                          " temporary save files that an earlier run left when it was cut short");
    SaveFile::Loaded loaded = SaveFile::Read(file);
    if (loaded.record) {
        _data = std::move(loaded.record);
    } else if (loaded.status == SaveFile::Status::Unreadable) {
        KeepUnreadable(file, loaded.problem);
    }
    // Reached without a record both after an unreadable file and when the read gave none for
    // another reason; only the unreadable file is set aside first.
    if (!_data) {
        _data = UserData{};
        _data->firstTime = FormatFirstOpen(std::chrono::system_clock::now());
        RequestSave();
    }
    // The repairs from here on apply to loaded and fresh records alike. They only mark the record
    // dirty, so the corrected values reach the disk with the next update.
    if (_data->skins.empty()) {
        _data->skins.assign(std::begin(DefaultSkins), std::end(DefaultSkins));
        // Index 1 selects "Boy" in the default list.
        _data->currentSkin = 1;
        RequestSave();
    }
    if (_data->level <= 0) {
        _data->level = 1;
        RequestSave();
    }
    if (_data->nTablets <= 0) {
        _data->nTablets = 1;
        RequestSave();
    }
}

void Profile::KeepUnreadable(const std::filesystem::path& file, const std::string& problem) {
    const std::string start = "[Profile] The save file could not be read (" + problem + ")";
    // Passing an error code keeps the file check from throwing; a check that fails counts as "not
    // a regular file".
    std::error_code ec;
    // Only a file is moved: a folder in its place, or a data folder that is a file, stays as it is, and
    // saving reports that it cannot write there.
    if (!std::filesystem::is_regular_file(file, ec)) {
        engine::Log::Warning(start + "; a fresh profile starts");
        return;
    }
    const std::filesystem::path backup = SaveFile::BackupOf(file);
    std::string reason;
    if (engine::AtomicFile::MoveAside(file, backup, &reason)) {
        engine::Log::Warning(start + "; it is kept as " + backup.filename().string() + " and a fresh profile starts");
        return;
    }
    // The file is still in place, so SaveLocal has to move it before its first write.
    _keepBeforeSave = true;
    engine::Log::Warning(start + ", nor kept aside (" + reason +
                         "); a fresh profile starts, and the file is not written over while it cannot be kept");
}

bool Profile::SaveLocal() {
    // With no record there is nothing to write, which counts as success and leaves the last
    // problem as it was.
    if (!_data) return true;
    const std::filesystem::path file = SavePath();
    std::string reason;
    if (_keepBeforeSave) {
        if (!engine::AtomicFile::MoveAside(file, SaveFile::BackupOf(file), &reason))
            return Saved(file.string() + " could not be read and cannot be kept aside: " + reason);
        // Cleared only after the move worked. If it stayed set, the next save would move the newly
        // written good file aside as well.
        _keepBeforeSave = false;
    }
    if (!SaveFile::Write(file, *_data, &reason))
        return Saved(reason.empty() ? "cannot write " + file.string() : reason);
    return Saved({});
}

// Logs only when the outcome differs from the previous one. A first failure warns, the same
// failure on the next save is silent, a different reason warns again, and the first success after
// that logs the recovery.
bool Profile::Saved(std::string problem) {
    if (problem == _saveProblem) return problem.empty();
    if (!problem.empty())
        engine::Log::Warning("[Profile] Progress could not be saved: " + problem);
    else
        engine::Log::Info("[Profile] Progress is saved again");
    _saveProblem = std::move(problem);
    return _saveProblem.empty();
}

void Profile::SaveIfDirty() {
    if (!_modifed) return;
    // Cleared before the save and not raised again if it fails, so a full disk does not cause a
    // new attempt every frame.
    _modifed = false;
    SaveLocal();
}

bool Profile::SaveNow() {
    // A save that failed has already lowered the dirty flag, so the stored problem must be checked
    // too; otherwise this would report success for a record that is not on disk.
    if (!_modifed && _saveProblem.empty()) return true;
    _modifed = false;
    return SaveLocal();
}

void Profile::Update() { SaveIfDirty(); }

// Pause and quit also retry a save that failed: the process may end here.
void Profile::OnApplicationPause(bool paused) {
    if (paused) SaveNow();
}

void Profile::OnApplicationQuit() { SaveNow(); }

void Profile::SetVip(bool vip) {
    if (vip == _vip) return;
    _vip = vip;
    Announce(EventType::VipChanged);
}

void Profile::SetCoinAmount(int coins) {
    if (!_data) return;
    // Stored before the announcement, so a listener that asks for the amount gets the new one.
    _data->nCoins = coins;
    Announce(EventType::CoinAmountChanged);
    RequestSave();
}

void Profile::SetLevel(int level) {
    if (!_data) return;
    _data->level = level < 2 ? 1 : level;
    RequestSave();
}

void Profile::SetPlayCount(int count) {
    if (!_data) return;
    _data->playCount = count;
    RequestSave();
}

void Profile::SetTabletAmount(int tablets) {
    if (!_data) return;
    _data->nTablets = tablets;
    RequestSave();
}

void Profile::SetCurrentSkinIndex(int index) {
    // The missing record is tested first because the size check reads through it.
    if (!_data || index < 0 || index >= static_cast<int>(_data->skins.size())) return;
    _data->currentSkin = index;
    RequestSave();
}

std::string Profile::CurrentSkin() const {
    if (!_data) return {};
    int index = _data->currentSkin;
    // The index is checked again here because loading does not check a stored one against the
    // list.
    if (index < 0 || index >= static_cast<int>(_data->skins.size())) return {};
    return _data->skins[static_cast<std::size_t>(index)];
}

void Profile::SetCurrentSkin(std::string_view name) {
    if (!_data) return;
    auto it = std::find(_data->skins.begin(), _data->skins.end(), name);
    if (it == _data->skins.end()) return;
    _data->currentSkin = static_cast<std::int32_t>(it - _data->skins.begin());
    RequestSave();
}

void Profile::UnlockSkin(std::string_view name) {
    if (!_data || name.empty()) return;
    if (std::find(_data->skins.begin(), _data->skins.end(), name) != _data->skins.end()) return;
    // The size before the append is the index the new skin will get: with three skins owned, the
    // fourth is at index 3. Taken after the append, it would point one past the end.
    _data->currentSkin = static_cast<std::int32_t>(_data->skins.size());
    _data->skins.emplace_back(name);
    RequestSave();
}

std::chrono::system_clock::time_point Profile::FirstOpenTime() const {
    if (_data && !_data->firstTime.empty())
        if (auto parsed = ParseFirstOpen(_data->firstTime)) return *parsed;
    // The fallback is not stored, so without a valid text each call returns a later time.
    return std::chrono::system_clock::now();
}

std::string Profile::FormatFirstOpen(std::chrono::system_clock::time_point time) {
    std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[32];
    std::strftime(text, sizeof text, "%m/%d/%Y %H:%M:%S", &local);
    return text;
}

std::optional<std::chrono::system_clock::time_point> Profile::ParseFirstOpen(std::string_view text) {
    // Exactly "MM/dd/yyyy HH:mm:ss": digits where digits belong, the separators in between.
    constexpr std::string_view Shape = "00/00/0000 00:00:00";
    if (text.size() != Shape.size()) return std::nullopt;
    for (std::size_t i = 0; i < Shape.size(); ++i) {
        bool digit = std::isdigit(static_cast<unsigned char>(text[i])) != 0;
        // A '0' in the shape stands for any digit; every other character must match exactly. This
        // check must come before the numbers are read, since the conversion below does not test
        // for digits itself.
        if (Shape[i] == '0' ? !digit : text[i] != Shape[i]) return std::nullopt;
    }
    auto number = [&](std::size_t at, std::size_t length) {
        int value = 0;
        for (std::size_t i = at; i < at + length; ++i) value = value * 10 + (text[i] - '0');
        return value;
    };
    std::tm local{};
    // The C calendar counts months from 0 and years from 1900, so "03/05/2024" becomes month 2,
    // day 5, year 124.
    local.tm_mon = number(0, 2) - 1;
    local.tm_mday = number(3, 2);
    local.tm_year = number(6, 4) - 1900;
    local.tm_hour = number(11, 2);
    local.tm_min = number(14, 2);
    local.tm_sec = number(17, 2);
    // A negative value lets mktime work out whether daylight saving applies. Zero would claim
    // standard time, and a summer time could come back with its hour shifted and be refused below.
    local.tm_isdst = -1;
    // mktime overwrites its argument, so a copy keeps the fields as read. "02/30/2024 10:00:00"
    // comes back as 1 March, month 2 against the 1 asked for, and is refused.
    const std::tm asked = local;
    std::time_t seconds = std::mktime(&local);
    // mktime normalises out-of-range fields (13th month, 30 February); such a text is not a time.
    if (seconds == -1 || local.tm_mon != asked.tm_mon || local.tm_mday != asked.tm_mday ||
        local.tm_hour != asked.tm_hour || local.tm_min != asked.tm_min || local.tm_sec != asked.tm_sec)
        return std::nullopt;
    return std::chrono::system_clock::from_time_t(seconds);
}

}  // namespace Kembra
