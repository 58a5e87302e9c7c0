#pragma once
// Test fixture: a fresh headless engine per test with its own data folder and the game's resource and
// sound folders (GameFolders), frame stepping, scripted pointer and key input, and a capture of the log.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"

namespace testsupport {

class EngineTest : public ::testing::Test {
protected:
    EngineTest();
    ~EngineTest() override;

    /// Runs `frames` frames of 1/60 s.
    void Step(int frames = 1);
    /// Runs frames until at least `seconds` of game time have passed.
    void StepSeconds(double seconds);
    /// Ends this engine (as the process would on quit) and starts a new one on the same data folder.
    void Restart();
    void Press(engine::Vec2 at) { engine::Input::PointerDownAt(at); }
    void Release(engine::Vec2 at) { engine::Input::PointerUpAt(at); }
    void PressKey(engine::Key key) { engine::Input::KeyDown(key); }

    std::filesystem::path dataFolder;
    engine::LogCapture log;
    /// Where Probe behaviours write; outlives the engine so OnDestroy at teardown can still write.
    std::vector<std::string> journal;
    std::unique_ptr<engine::Engine> engine;

private:
    engine::EngineOptions Options() const;
};

/// A behaviour that writes each callback it receives, with its label, into a shared journal.
class Probe : public engine::Behaviour {
public:
    Probe(std::vector<std::string>* journal, std::string label) : journal_(journal), label_(std::move(label)) {}
    int updates = 0;

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        ++updates;
        Note("Update");
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* what) {
        if (journal_) journal_->push_back(label_ + "." + what);
    }
    std::vector<std::string>* journal_;
    std::string label_;
};

}  // namespace testsupport
