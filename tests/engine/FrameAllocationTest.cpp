// Headless frames of a steady scene allocate nothing: once the engine's per-frame lists have grown to
// the scene's size, every later frame reuses them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/AudioClip.h"
#include "engine/AudioSource.h"
#include "engine/BoxCollider.h"
#include "engine/Button.h"
#include "engine/Canvas.h"
#include "engine/Image.h"
#include "engine/Input.h"
#include "engine/RectTransform.h"
#include "engine/Rigidbody.h"
#include "engine/SphereCollider.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "tests/support/AllocationCounter.h"
#include "tests/support/EngineTest.h"

using namespace engine;

namespace {

class FrameAllocation : public testsupport::EngineTest {
protected:
    /// Runs `frames` frames and gives the most heap allocations any one of them made.
    std::size_t MostAllocationsPerFrame(int frames) {
        std::size_t most = 0;
        for (int i = 0; i < frames; ++i) {
            testsupport::AllocationCounter allocations;
            engine->Step();
            most = std::max(most, allocations.count());
        }
        return most;
    }
};

TEST(AllocationCounter, CountsEachAllocationOfThisThreadSinceItWasMade) {
    void* before = ::operator new(16);
    testsupport::AllocationCounter allocations;
    EXPECT_EQ(allocations.count(), 0u);
    // Called directly: a new-expression whose memory is never used could be left out by the compiler.
    void* first = ::operator new(16);
    void* second = ::operator new[](32);
    EXPECT_EQ(allocations.count(), 2u);
    ::operator delete(first);
    ::operator delete[](second);
    ::operator delete(before);
    EXPECT_EQ(allocations.count(), 2u) << "freeing is not counted";
}

TEST_F(FrameAllocation, ASteadyHeadlessFrameAllocatesNothing) {
    // Behaviours, a body resting on the ground inside a trigger, an endless tween, a looping sound and a
    // full-screen button.
    for (const char* name : {"x", "y", "z"}) GameObject::Create(name).AddComponent<testsupport::Probe>(nullptr, name);
    GameObject::Create("ground").AddComponent<BoxCollider>(Vec3(20.f, 1.f, 20.f));
    GameObject& crate = GameObject::Create("crate");
    crate.transform().SetLocalPosition({0.f, 1.f, 0.f});
    crate.AddComponent<BoxCollider>();
    crate.AddComponent<Rigidbody>();
    GameObject::Create("zone").AddComponent<SphereCollider>(2.f).isTrigger = true;
    Tween::RotateBy(crate.transform(), Math::Up(), 360.f, 1.f).SetLoops(-1);
    AudioSource& hum = GameObject::Create("hum").AddComponent<AudioSource>();
    hum.clip = std::make_shared<AudioClip>("hum", std::vector<std::int16_t>(800), 1, 8000);
    hum.loop = true;
    hum.Play();
    Canvas& canvas = GameObject::Create("canvas").AddComponent<Canvas>();
    RectTransform& area = RectTransform::Create("area", &canvas.transform());
    area.anchorMin = Vec2(0.f);
    area.anchorMax = Vec2(1.f);
    area.sizeDelta = Vec2(0.f);
    area.gameObject().AddComponent<Image>();
    int clicks = 0;
    area.gameObject().AddComponent<Button>().onClick.AddListener([&clicks] { ++clicks; });
    // The first second, with one tap, grows every list to its size.
    Press({50.f, 50.f});
    Step();
    Release({50.f, 50.f});
    Step(60);

    EXPECT_EQ(MostAllocationsPerFrame(60), 0u);
    Press({60.f, 60.f});
    EXPECT_EQ(MostAllocationsPerFrame(2), 0u) << "press";
    Input::PointerMoveTo({70.f, 80.f});
    EXPECT_EQ(MostAllocationsPerFrame(2), 0u) << "drag";
    // NOTE: the click is left out: a button runs a copy of its listener list, so that a listener may
    // change the list or destroy the button.
    Release({70.f, 80.f});
    Step();
    EXPECT_EQ(clicks, 2) << "the presses reached the button";
    EXPECT_TRUE(hum.isPlaying());
}

}  // namespace
