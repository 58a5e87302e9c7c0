// The engine knows no game of its own: the data folder follows the application name it is given (under
// the XDG data home), and resources and sounds come from the folders its options name, and from nowhere
// else when they name none.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/AudioClip.h"
#include "engine/AudioSystem.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Resources.h"
#include "engine/WavFile.h"

using engine::Application;
using engine::Engine;
using engine::EngineOptions;

namespace {

/// A scratch folder, and the environment variables and working folder of the process put back after.
class EngineOptionsTest : public testing::Test {
protected:
    EngineOptionsTest()
        : root(std::filesystem::temp_directory_path() / ("kembra-options-" + std::to_string(::getpid()))),
          workingFolder(std::filesystem::current_path()) {
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        for (const char* name : {"XDG_DATA_HOME", "HOME"}) {
            const char* value = std::getenv(name);
            saved.push_back({name, value ? std::optional<std::string>(value) : std::nullopt});
        }
        engine::Log::SetPrinting(false);
    }
    ~EngineOptionsTest() override {
        std::filesystem::current_path(workingFolder);
        for (const auto& [name, value] : saved) {
            if (value)
                ::setenv(name.c_str(), value->c_str(), 1);
            else
                ::unsetenv(name.c_str());
        }
        std::filesystem::remove_all(root);
    }
    /// Sets `name` to `below` under the scratch folder (empty text: empty), or unsets it.
    void SetBelowRoot(const char* name, const std::optional<std::string>& below) const {
        if (!below)
            ::unsetenv(name);
        else
            ::setenv(name, below->empty() ? "" : (root / *below).c_str(), 1);
    }
    void WriteFile(const std::filesystem::path& file, const std::string& text) const {
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    void WriteClip(const std::filesystem::path& file) const {
        std::filesystem::create_directories(file.parent_path());
        ASSERT_TRUE(engine::WavFile::Write(file, std::vector<std::int16_t>(800, 1000), 1, 8000));
    }

    std::filesystem::path root;
    std::filesystem::path workingFolder;
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
};

struct DataFolderCase {
    const char* what;
    /// XDG_DATA_HOME and HOME below the scratch folder; empty text: set but empty; none: unset.
    std::optional<std::string> xdg;
    std::optional<std::string> home;
    /// Expected data folder below the scratch folder.
    std::string expected;
    /// XDG_DATA_HOME is set to `xdg` as written (a relative path), not below the scratch folder.
    bool xdgAsWritten = false;
};

TEST_F(EngineOptionsTest, TheDataFolderIsTheApplicationNameUnderTheXdgDataHome) {
    const std::vector<DataFolderCase> cases = {
        {"XDG_DATA_HOME set", "xdg", "home", "xdg/kembra-sample"},
        {"XDG_DATA_HOME unset", std::nullopt, "home", "home/.local/share/kembra-sample"},
        {"XDG_DATA_HOME empty", "", "home", "home/.local/share/kembra-sample"},
        // The base-directory convention: a relative path is invalid and ignored.
        {"XDG_DATA_HOME relative", "xdg", "home", "home/.local/share/kembra-sample", true},
    };
    for (const DataFolderCase& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.xdgAsWritten)
            ::setenv("XDG_DATA_HOME", c.xdg->c_str(), 1);
        else
            SetBelowRoot("XDG_DATA_HOME", c.xdg);
        SetBelowRoot("HOME", c.home);
        const std::filesystem::path expected = root / c.expected;
        EXPECT_EQ(Application::DataFolderFor("kembra-sample"), expected);

        EngineOptions options;
        options.applicationName = "kembra-sample";
        {
            Engine engine(options);
            EXPECT_EQ(Application::persistentDataPath(), expected);
            EXPECT_EQ(engine.preferences().file(), expected / "prefs.json");
            EXPECT_TRUE(std::filesystem::is_directory(expected)) << "the engine makes its data folder";
        }
        std::filesystem::remove_all(expected);
    }
}

TEST_F(EngineOptionsTest, AGivenDataFolderWinsOverTheApplicationName) {
    ::setenv("XDG_DATA_HOME", (root / "xdg").c_str(), 1);
    EngineOptions options;
    options.applicationName = "kembra-sample";
    options.dataFolder = root / "run";
    Engine engine(options);
    EXPECT_EQ(Application::persistentDataPath(), root / "run");
    EXPECT_FALSE(std::filesystem::exists(root / "xdg" / "kembra-sample"));
}

TEST_F(EngineOptionsTest, AnEngineToldNeitherADataFolderNorANameRefusesToStartAndLeavesNoTrace) {
    EXPECT_THROW(Engine engine(EngineOptions{}), std::invalid_argument);
    EXPECT_FALSE(Engine::HasCurrent());
}

TEST_F(EngineOptionsTest, ResourcesAndSoundsComeFromTheFoldersTheOptionsName) {
    WriteFile(root / "resources" / "Notes" / "First.txt", "from the resource folder");
    WriteClip(root / "sounds" / "beep.wav");
    EngineOptions options;
    options.dataFolder = root / "data";
    options.resourceFolder = root / "resources";
    options.soundFolder = root / "sounds";
    Engine engine(options);
    EXPECT_EQ(engine::Resources::folder(), root / "resources");
    EXPECT_EQ(engine::Resources::LoadText("Notes/First"), "from the resource folder");
    EXPECT_EQ(engine::AudioSystem::Current().soundFolder(), root / "sounds");
    EXPECT_NE(engine::AudioClip::Load("beep"), nullptr);
}

TEST_F(EngineOptionsTest, WithoutResourceAndSoundFoldersNothingIsReadFromWhereTheProcessRuns) {
    WriteFile(root / "cwd" / "Notes" / "First.txt", "beside the process");
    WriteClip(root / "cwd" / "beep.wav");
    std::filesystem::current_path(root / "cwd");
    EngineOptions options;
    options.dataFolder = root / "data";
    Engine engine(options);
    EXPECT_EQ(engine::Resources::LoadText("Notes/First"), std::nullopt);
    EXPECT_EQ(engine::AudioClip::Load("beep"), nullptr);
}

}  // namespace
