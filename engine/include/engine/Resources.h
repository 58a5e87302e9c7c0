#pragma once
// Resources loaded by path ("Levels/Level3", "Materials/Gray", clip names). A path is relative to the
// resource folder and never leaves it: empty paths, absolute paths, backslashes and ".." parts are
// refused. Typed resources come from loaders that content code registers per type; text comes from
// files in the resource folder. A refused or unknown path gives none and one log line.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>

namespace engine {

class Resources {
public:
    /// Builds the resource of type T at a path, or returns nullptr when there is none there.
    template <class T>
    using Loader = std::function<std::shared_ptr<T>(std::string_view path)>;

    /// The resource of type T at `path` (loaded once, then cached), or nullptr.
    template <class T>
    static std::shared_ptr<T> Load(std::string_view path) {
        return std::static_pointer_cast<T>(Current().LoadErased(typeid(T), path));
    }
    /// Registers how resources of type T are made; replaces an earlier loader of T.
    template <class T>
    static void AddLoader(Loader<T> loader) {
        Current().loaders_[typeid(T)] = [loader = std::move(loader)](std::string_view p) {
            return std::static_pointer_cast<void>(loader(p));
        };
    }
    /// The text of the file at `path` in the resource folder, trying the path as given, then with
    /// ".json" and ".txt"; nothing (and one log line) when there is none.
    static std::optional<std::string> LoadText(std::string_view path);
    /// Whether `path` stays inside the resource folder.
    static bool IsSafePath(std::string_view path);
    /// The resource folder of the current engine (EngineOptions::resourceFolder); empty when it was
    /// given none.
    static const std::filesystem::path& folder();

    explicit Resources(std::filesystem::path folder) : folder_(std::move(folder)) {}

private:
    static Resources& Current();
    std::shared_ptr<void> LoadErased(std::type_index type, std::string_view path);
    /// The text at the safe `path`, trying the file endings of LoadText; nothing without a folder.
    std::optional<std::string> ReadText(std::string_view path) const;
    std::filesystem::path folder_;
    std::map<std::type_index, std::function<std::shared_ptr<void>(std::string_view)>> loaders_;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> cache_;
};

}  // namespace engine
