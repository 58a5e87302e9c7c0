#pragma once
// Shared pieces of the pixel tests: a headless engine with the pixel templates registered, a hero with
// his pixel store and a player controller (switched off, so that only its fields and calls take part),
// a level flow that only gives the stack point, and touches that go through the physics world the way
// the hero's trigger volume meets pieces, bridges and pads.
#include <memory>
#include <string>
#include <vector>

#include "content/PixelTemplates.h"
#include "engine/AudioClip.h"
#include "engine/AudioSystem.h"
#include "engine/BoxCollider.h"
#include "engine/GameObject.h"
#include "engine/Primitive.h"
#include "engine/Ref.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/WorldText.h"
#include "game/level/GameManager.h"
#include "game/pixels/BridgeItem.h"
#include "game/pixels/ItemsUnlock.h"
#include "game/pixels/PixelController.h"
#include "game/pixels/PixelItem.h"
#include "game/pixels/UsedPixel.h"
#include "game/player/HeroBody.h"
#include "game/player/PlayerController.h"
#include "services/MySound.h"
#include "services/SoundManager.h"
#include "tests/support/EngineTest.h"

namespace pixeltest {

/// One frame of the headless engine. [Units: s]
inline constexpr double Frame = 1.0 / 60.0;
/// Where the hero waits between touches, away from everything the tests place. [Units: wu]
inline const engine::Vec3 HeroHome{0.f, 0.f, -50.f};

class PixelScene : public testsupport::EngineTest {
protected:
    PixelScene() { PixelTemplates::Register(); }

    /// The hero at HeroHome: a trigger box, a column anchor, the two anchors of the other bodies, and the
    /// store with the shipped templates. The stack point of the level flow sits on his back too.
    PixelController& MakeHero(int pixelRate) {
        auto& hero = engine::GameObject::Create("Hero");
        hero.SetActive(false);
        hero.transform().SetPosition(HeroHome);
        hero.SetTag("Player");
        hero.AddComponent<engine::BoxCollider>(engine::Vec3(1.f, 2.f, 1.f), engine::Vec3(0.f, 1.f, 0.f)).isTrigger =
            true;
        anchor = Node("StackPixel", hero.transform(), engine::Vec3(0.f, 1.6f, -0.5f));
        rocketAnchor = Node("RocketStack", hero.transform(), engine::Vec3(0.f, 1.8f, -0.7f));
        machineGunAnchor = Node("MachineGunStack", hero.transform(), engine::Vec3(0.f, 2.f, -0.8f));
        stackPoint = Node("StackPoint", hero.transform(), engine::Vec3(0.f, 1.6f, -0.6f));

        auto& pixels = hero.AddComponent<PixelController>();
        pixels.pixelPrefab = PixelTemplates::Cube;
        pixels.pixelItemPrefab = PixelTemplates::LoosePiece;
        pixels.pixelPiecePrefab = PixelTemplates::SpentPiece;
        pixels.stackPixel = anchor;
        pixels.pixelRate = pixelRate;

        pieceParent = engine::GameObject::Create("PixelParent").transform();
        auto& player = hero.AddComponent<PlayerController>();
        player.SetEnabled(false);
        player.pixelParent = pieceParent;
        // Bare bodies: the weapons' numbers, styles and column anchors only.
        using Weapon = PlayerController::WeaponType;
        using Style = HeroBody::Style;
        player.bodies = {{.weaponType = Weapon::Gun},
                         {.weaponType = Weapon::Rocket, .style = Style::Carried, .stack = rocketAnchor},
                         {.weaponType = Weapon::MachineGun, .style = Style::Carried, .stack = machineGunAnchor},
                         {.weaponType = Weapon::Tank, .style = Style::Vehicle, .stack = machineGunAnchor}};
        hero.SetActive(true);

        if (!GameManager::Instance()) MakeLevelFlow();
        GameManager::Instance()->stackPixel = stackPoint;
        heroObject = hero;
        store = pixels;
        return pixels;
    }

    PixelController& pixels() { return *store; }
    PlayerController& player() { return *PlayerController::Instance(); }
    engine::Transform& heroTransform() { return heroObject->transform(); }

    /// Collects `count` pixels in one frame: that many pieces tagged "pixel" appear on the hero.
    void Collect(int count) {
        for (int i = 0; i < count; ++i) {
            auto& piece = engine::GameObject::Create("Pixel");
            piece.SetTag("pixel");
            piece.transform().SetPosition(heroTransform().position() + engine::Vec3(0.f, 0.5f, 0.f));
            piece.AddComponent<engine::BoxCollider>(engine::Vec3(0.5f)).isTrigger = true;
        }
        Step();
    }

    /// The hero steps into `target` (its collider meets his in this frame's physics step) and stays.
    void MoveInto(const engine::GameObject& target) {
        heroTransform().SetPosition(target.transform().position());
        Step();
    }
    /// The hero walks back to HeroHome.
    void Leave() {
        heroTransform().SetPosition(HeroHome);
        Step();
    }

    /// A weapon pad as the level loader builds one: holder shape, weapon model, label and a contact
    /// child tagged "items" with a trigger volume.
    ItemsUnlock& MakePad(int price, PlayerController::WeaponType weapon, engine::Vec3 at = {10.f, 0.f, 0.f}) {
        auto& pad = engine::GameObject::Create("Pad");
        pad.transform().SetPosition(at);
        auto& holder = pad.AddComponent<engine::Primitive>(engine::Primitive::Shape::Box, engine::Vec3(2.f, 0.1f, 2.f),
                                                           engine::Color(0.25f, 0.55f, 0.9f, 1.f));
        auto& contact = engine::GameObject::Create("contact");
        contact.transform().SetParent(&pad.transform(), false);
        contact.SetTag("items");
        contact.AddComponent<engine::BoxCollider>(engine::Vec3(2.f, 1.f, 2.f), engine::Vec3(0.f, 0.5f, 0.f)).isTrigger =
            true;
        engine::Transform& model = Node("item", pad.transform(), engine::Vec3(0.f, 0.9f, 0.f));
        engine::Transform& label = Node("itemCost", pad.transform(), engine::Vec3(0.f, 2.f, 0.f));

        auto& unlock = pad.AddComponent<ItemsUnlock>();
        unlock.item = model;
        unlock.contactObject = contact;
        unlock.unlockRequire = price;
        unlock.itemCost = label.gameObject().AddComponent<engine::WorldText>();
        unlock.itemCostObject = label.gameObject();
        unlock.weaponType = weapon;
        unlock.holderMeshRenderer = holder;
        return unlock;
    }

    /// A bridge as the level loader builds one: the contact tagged "van" with its BridgeItem, the
    /// barrier and the hidden deck without a solid collider.
    BridgeItem& MakeBridge(engine::Vec3 at = {-10.f, 0.f, 0.f}) {
        auto& contact = engine::GameObject::Create("contact");
        contact.transform().SetPosition(at);
        contact.SetTag("van");
        contact.AddComponent<engine::BoxCollider>(engine::Vec3(4.f, 1.f, 1.f)).isTrigger = true;
        auto& block = engine::GameObject::Create("block");
        block.transform().SetPosition(at + engine::Vec3(0.f, 0.75f, 3.f));
        auto& deck = engine::GameObject::Create("van");
        deck.transform().SetPosition(at + engine::Vec3(0.f, -0.25f, 3.f));
        deck.AddComponent<engine::Primitive>().visible = false;
        deck.AddComponent<engine::BoxCollider>(engine::Vec3(4.f, 0.5f, 4.f)).SetEnabled(false);
        auto& bridge = contact.AddComponent<BridgeItem>();
        bridge.block = block;
        bridge.van = deck;
        return bridge;
    }

    /// The level's sound cues (MySound over a sound manager), each with a short clip of its own key, so
    /// that what plays is recorded (AudioSystem::played).
    void MakeSounds() {
        std::vector<std::shared_ptr<engine::AudioClip>> clips;
        for (int s = 0; s < MySound::SoundCount; ++s)
            clips.push_back(
                std::make_shared<engine::AudioClip>(std::string(MySound::KeyOf(static_cast<MySound::Sound>(s))),
                                                    std::vector<std::int16_t>(800, 1000), 1, 8000));
        auto& sounds = engine::GameObject::Create("Sounds");
        sounds.AddComponent<Kembra::SoundManager>(std::move(clips));
        sounds.AddComponent<MySound>();
    }
    /// The plays so far of the clip of `sound`, in order.
    static std::vector<engine::PlayRecord> Played(MySound::Sound sound) {
        std::vector<engine::PlayRecord> found;
        for (const engine::PlayRecord& record : engine::AudioSystem::Current().played())
            if (record.clip == MySound::KeyOf(sound)) found.push_back(record);
        return found;
    }

    /// Game time since `start`. [Units: s]
    static double Since(double start) { return engine::Time::time() - start; }

    /// Every live piece of type T under the hero's pixel parent, in creation order.
    template <class T>
    std::vector<T*> Pieces() const {
        std::vector<T*> found;
        const engine::Transform* parent = pieceParent.Get();
        for (int i = 0; parent && i < parent->childCount(); ++i) {
            engine::GameObject& piece = parent->GetChild(i).gameObject();
            if (piece.IsDestroying()) continue;
            if (T* behaviour = piece.GetComponent<T>()) found.push_back(behaviour);
        }
        return found;
    }

    engine::Ref<engine::GameObject> heroObject;
    engine::Ref<PixelController> store;
    engine::Ref<engine::Transform> anchor;
    engine::Ref<engine::Transform> rocketAnchor;
    engine::Ref<engine::Transform> machineGunAnchor;
    engine::Ref<engine::Transform> stackPoint;
    engine::Ref<engine::Transform> pieceParent;

private:
    static engine::Transform& Node(const std::string& name, engine::Transform& parent, engine::Vec3 local) {
        auto& node = engine::GameObject::Create(name);
        node.transform().SetParent(&parent, false);
        node.transform().SetLocalPosition(local);
        return node.transform();
    }

    /// The level flow gives the stack point only: switched off before its first frame, so it loads no
    /// level.
    static void MakeLevelFlow() {
        auto& object = engine::GameObject::Create("GameManager");
        object.SetActive(false);
        object.AddComponent<GameManager>().SetEnabled(false);
        object.SetActive(true);
    }
};

}  // namespace pixeltest
