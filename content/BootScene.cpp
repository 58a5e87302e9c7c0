#include "content/BootScene.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/boot/GameManager.h"
#include "content/SplashTitle.h"
#include "engine/AudioClip.h"
#include "engine/Canvas.h"
#include "engine/CanvasScaler.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/SceneLoader.h"
#include "engine/Text.h"
#include "game/level/GamePopups.h"
#include "monetisation/Adjust.h"
#include "monetisation/Ads.h"
#include "monetisation/Analytics.h"
#include "monetisation/Config.h"
#include "scenes/LoadingShield.h"
#include "scenes/SceneManager.h"
#include "scenes/SceneShield.h"
#include "services/MySound.h"
#include "services/SoundManager.h"
#include "services/Utils.h"

namespace {

engine::Image& AddImage(const char* name, engine::Transform& parent, engine::Color color) {
    auto& object = engine::RectTransform::Create(name, &parent).gameObject();
    auto& image = object.AddComponent<engine::Image>();
    image.color = color;
    return image;
}

/// An image that covers the whole screen: the shields and the splash.
engine::Image& AddScreenImage(const char* name, engine::Transform& parent, engine::Color color) {
    engine::Image& image = AddImage(name, parent, color);
    auto& rect = *image.GetComponent<engine::RectTransform>();
    rect.anchorMin = engine::Vec2(0.f);
    rect.anchorMax = engine::Vec2(1.f);
    rect.sizeDelta = engine::Vec2(0.f);
    return image;
}

/// The game's name across the splash, with a line under it; it fades with the splash.
void AddTitle(engine::Transform& splashCanvas, engine::Image& splash) {
    auto& title = engine::RectTransform::Create("Title", &splashCanvas);
    title.anchorMin = engine::Vec2(0.f, 0.5f);
    title.anchorMax = engine::Vec2(1.f, 0.5f);
    title.sizeDelta = engine::Vec2(0.f, 200.f);
    title.anchoredPosition = engine::Vec2(0.f, 120.f);
    auto& name = title.gameObject().AddComponent<engine::Text>();
    name.text = "Pixel Haul";
    name.fontSize = 150.f;
    name.alignment = engine::TextAnchor::MiddleCenter;
    name.color = engine::Color(1.f, 0.86f, 0.3f, 1.f);
    name.raycastTarget = false;
    auto& line = engine::RectTransform::Create("Tagline", &splashCanvas);
    line.anchorMin = engine::Vec2(0.f, 0.5f);
    line.anchorMax = engine::Vec2(1.f, 0.5f);
    line.sizeDelta = engine::Vec2(0.f, 90.f);
    line.anchoredPosition = engine::Vec2(0.f, -10.f);
    auto& tagline = line.gameObject().AddComponent<engine::Text>();
    tagline.text = "Collect. Stack. Build. Survive.";
    tagline.fontSize = 52.f;
    tagline.alignment = engine::TextAnchor::MiddleCenter;
    tagline.color = engine::Color(0.85f, 0.88f, 1.f, 1.f);
    tagline.raycastTarget = false;
    auto& fade = splashCanvas.gameObject().AddComponent<SplashTitle>();
    fade.splash = splash;
    fade.texts = {name, tagline};
}

void PlaceSceneManager() {
    auto& root = engine::GameObject::Create("SceneManager");
    root.AddComponent<engine::Canvas>().sortingOrder = 100;
    // Everything the manager shows (the gameplay HUD, popups) is laid out for a 1080 x 1920 screen and
    // scaled to the window, portrait or landscape.
    root.AddComponent<engine::CanvasScaler>();
    engine::Image& shieldImage = AddScreenImage("PopupShield", root.transform(), engine::Color(0.f, 0.f, 0.f, 0.f));
    auto& shield = shieldImage.gameObject().AddComponent<Kembra::SceneShield>();
    shield.image = shieldImage;
    shieldImage.gameObject().SetActive(false);

    engine::Image& loadingImage =
        AddScreenImage("LoadingShield", root.transform(), engine::Color(0.05f, 0.05f, 0.1f, 0.f));
    engine::Image& icon = AddImage("Icon", loadingImage.transform(), engine::Color(1.f, 1.f, 1.f, 0.f));
    icon.sprite = "Spinner";
    icon.GetComponent<engine::RectTransform>()->sizeDelta = engine::Vec2(96.f);
    auto& loading = loadingImage.gameObject().AddComponent<Kembra::LoadingShield>();
    loading.image = loadingImage;
    loading.icon = icon;
    loadingImage.gameObject().SetActive(false);

    auto& splashCanvas = engine::GameObject::Create("Splash");
    splashCanvas.AddComponent<engine::Canvas>().sortingOrder = 200;
    splashCanvas.AddComponent<engine::CanvasScaler>();
    engine::Image& splash = AddScreenImage("SplashImage", splashCanvas.transform(), engine::Color(1.f, 1.f, 1.f, 1.f));
    splash.sprite = "Splash";
    AddTitle(splashCanvas.transform(), splash);

    auto& manager = root.AddComponent<Kembra::SceneManager>();
    manager.popupShield = shield;
    manager.loadingShield = loading;
    manager.loadingScreen = splash;
    GamePopups::NameScenes(manager.sceneNames);
}

/// Every clip the game's cues and music name; one that is missing from the sound folder is one warning
/// line (AudioClip::Load) and plays as silence.
std::vector<std::shared_ptr<engine::AudioClip>> GameClips() {
    std::vector<std::shared_ptr<engine::AudioClip>> clips;
    auto add = [&clips](std::string_view key) {
        if (auto clip = engine::AudioClip::Load(std::string(key))) clips.push_back(std::move(clip));
    };
    for (std::int32_t sound = 0; sound < MySound::SoundCount; ++sound) add(MySound::KeyOf(MySound::Sound(sound)));
    for (std::int32_t music = 0; music < MySound::MusicCount; ++music)
        add(MySound::KeyOf(static_cast<MySound::Music>(music)));
    return clips;
}

void PlaceSound() {
    std::vector<std::shared_ptr<engine::AudioClip>> clips = GameClips();
    auto& sound = engine::GameObject::Create("SoundManager");
    sound.AddComponent<Kembra::SoundManager>(std::move(clips));
    sound.AddComponent<MySound>();
}

/// The framework services whose settings a designer keeps in the boot scene: remote configuration, the
/// ad policy (interstitials allowed, banners not), analytics, attribution (log level, environment) and
/// the device utilities. Each lives as long as the boot scene, which stays loaded for the whole run.
void PlaceServices() {
    engine::GameObject::Create("Config").AddComponent<Kembra::Config>();
    auto& ads = engine::GameObject::Create("Ads").AddComponent<Kembra::Ads>();
    ads.InterstitialAllowed = true;
    ads.BannerAllowed = false;
    engine::GameObject::Create("Analytics").AddComponent<Kembra::Analytics>();
    auto& adjust = engine::GameObject::Create("Adjust").AddComponent<Kembra::Adjust>();
    adjust.logLevel = Kembra::AttributionConfig::LogLevel::Verbose;
    adjust.environment = Kembra::AttributionConfig::Environment::Production;
    engine::GameObject::Create("Utils").AddComponent<Kembra::Utils>();
}

}  // namespace

void BootScene::Register() {
    engine::SceneLoader::Register(std::string(Name), [](engine::Scene&) {
        PlaceSceneManager();
        PlaceSound();
        PlaceServices();
        engine::GameObject::Create("Kembra.GameManager").AddComponent<Kembra::GameManager>();
    });
}
