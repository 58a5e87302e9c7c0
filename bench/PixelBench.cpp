// Frame cost of the pixel pieces: 5,000 (and 20,000) loose pieces in flight to a moving stack point while
// the hero carries a column of 200 cubes. Once with the shipped loose piece, once with a bare one whose
// body has no collider at all, which leaves the flight itself and the engine. Every piece is stepped by
// the scene's flight system and, with the shipped piece, tested against the hero's trigger volume.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <vector>

#include "bench/GameFolders.h"
#include "content/PixelTemplates.h"
#include "engine/BoxCollider.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Primitive.h"
#include "engine/Random.h"
#include "engine/Ref.h"
#include "engine/Templates.h"
#include "engine/Transform.h"
#include "game/level/GameManager.h"
#include "game/pixels/PixelController.h"
#include "game/pixels/PixelItem.h"
#include "game/player/PlayerController.h"

using namespace engine;

namespace {

/// One frame of the engine, in a function of its own so that a profiler can count it apart from the set-up
/// (valgrind --tool=callgrind --collect-atstart=no --toggle-collect='*MeasuredFrame*'). The barrier after
/// the step keeps it from being a tail call, whose end a profiler would not see.
[[gnu::noinline]] void MeasuredFrame(engine::Engine& engine) {
    engine.Step();
    benchmark::ClobberMemory();
}

constexpr int kCubes = 200;
/// Side of the square the enemies' pieces burst out of, around the stack point. [Units: wu]
constexpr float kField = 60.f;
constexpr const char* kBarePiece = "BenchBarePixelItem";
/// How far below the swarm the hero runs. [Units: wu]
constexpr float kHeroBelow = -40.f;

/// A loose piece whose body has no physics.
void BuildBarePiece(GameObject& root) {
    auto& piece = root.AddComponent<PixelItem>();
    auto& body = GameObject::Create("px");
    body.transform().SetParent(&root.transform(), false);
    body.AddComponent<Primitive>(Primitive::Shape::Box, Vec3(0.3f), Color(1.f, 0.8f, 0.2f, 1.f));
    piece.px = body.transform();
}

/// The hero with a column of kCubes cubes, the pieces' parent, and a stack point of the level flow
/// that circles above him. He runs his circle far below the swarm, so that his trigger volume, which
/// stays on, is looked at for every piece and touches none: every piece stays in flight.
struct PixelScene {
    Ref<Transform> hero;
    Ref<Transform> stackPoint;
    Ref<PixelController> store;

    PixelScene() {
        auto& object = GameObject::Create("Hero");
        object.SetActive(false);
        object.AddComponent<BoxCollider>(Vec3(1.f, 2.f, 1.f), Vec3(0.f, 1.f, 0.f)).isTrigger = true;
        auto& anchor = GameObject::Create("StackPixel");
        anchor.transform().SetParent(&object.transform(), false);
        anchor.transform().SetLocalPosition(Vec3(0.f, 1.6f, -0.5f));
        auto& pixels = object.AddComponent<PixelController>();
        pixels.pixelPrefab = PixelTemplates::Cube;
        pixels.pixelItemPrefab = PixelTemplates::LoosePiece;
        pixels.pixelPiecePrefab = PixelTemplates::SpentPiece;
        pixels.stackPixel = anchor.transform();
        pixels.pixelRate = 1;
        auto& player = object.AddComponent<PlayerController>();
        player.SetEnabled(false);
        player.pixelParent = GameObject::Create("PixelParent").transform();
        object.SetActive(true);

        auto& flowObject = GameObject::Create("GameManager");
        flowObject.SetActive(false);
        auto& flow = flowObject.AddComponent<GameManager>();
        flow.SetEnabled(false);  // gives the stack point only; loads no level
        flowObject.SetActive(true);
        stackPoint = GameObject::Create("StackPoint").transform();
        flow.stackPixel = stackPoint;

        hero = object.transform();
        store = pixels;
    }

    /// Collects kCubes + 1 pixels at one a cube: kCubes cubes.
    void FillColumn(Engine& engine) {
        for (int i = 0; i <= kCubes; ++i) {
            auto& piece = GameObject::Create("Pixel");
            piece.SetTag("pixel");
            piece.transform().SetPosition(hero->position() + Vec3(0.f, 0.5f, 0.f));
            piece.AddComponent<BoxCollider>(Vec3(0.5f)).isTrigger = true;
        }
        engine.Step();
        hero->SetPosition(Vec3(8.f, kHeroBelow, 0.f));
    }

    /// Bursts `count` pieces out of random places and runs until every one is in its flight.
    std::vector<Ref<PixelItem>> Launch(Engine& engine, const char* piece, int count) {
        Transform* parent = PlayerController::Instance()->pixelParent.Get();
        std::vector<Ref<PixelItem>> pieces;
        pieces.reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            GameObject* made = Templates::Instantiate(piece, parent);
            auto* item = made->GetComponent<PixelItem>();
            const Vec3 from(Random::Range(-kField, kField) * 0.5f, 0.f, Random::Range(-kField, kField) * 0.5f);
            item->ActivePixel(from, i % 10);
            pieces.emplace_back(item);
        }
        for (int frame = 0; frame < 60; ++frame) engine.Step();
        return pieces;
    }
};

void RunFlightFrames(benchmark::State& state, const char* piece, int count) {
    Log::SetPrinting(false);
    EngineOptions options;
    options.dataFolder = std::filesystem::temp_directory_path() / "pixelhaul-bench";
    GameFolders::AddTo(options);
    Engine engine(options);
    PixelTemplates::Register();
    Templates::Register(kBarePiece, BuildBarePiece);

    PixelScene scene;
    scene.FillColumn(engine);
    std::vector<Ref<PixelItem>> pieces = scene.Launch(engine, piece, count);

    int frame = 0;
    for (auto _ : state) {
        ++frame;
        const float angle = static_cast<float>(frame) * 0.02f;
        const Vec3 round = Vec3(std::cos(angle), 0.f, std::sin(angle)) * 8.f;
        scene.hero->SetPosition(round + Vec3(0.f, kHeroBelow, 0.f));
        scene.stackPoint->SetPosition(round + Vec3(3.f, 1.6f, 0.f));
        MeasuredFrame(engine);
        // Keeps every piece somewhere along its flight: one near its end starts the flight over.
        for (auto& ref : pieces)
            if (PixelItem* item = ref.Get(); item && item->movingTime < 0.05f) item->movingTime += 0.35f;
    }

    int moving = 0;
    for (auto& ref : pieces) moving += ref && ref->state == PixelItem::PixelItemState::Moving;
    state.counters["pieces_moving"] = moving;
    state.counters["cubes"] = scene.store->drawnPixel;
    state.counters["pixels_held"] = scene.store->totalPixel;
}

void BM_PixelFlight5000PiecesAnd200Cubes(benchmark::State& state) {
    RunFlightFrames(state, PixelTemplates::LoosePiece, 5000);
}
BENCHMARK(BM_PixelFlight5000PiecesAnd200Cubes)->Unit(benchmark::kMillisecond);

void BM_PixelFlight5000PiecesWithoutPhysicsAnd200Cubes(benchmark::State& state) {
    RunFlightFrames(state, kBarePiece, 5000);
}
BENCHMARK(BM_PixelFlight5000PiecesWithoutPhysicsAnd200Cubes)->Unit(benchmark::kMillisecond);

void BM_PixelFlight20000PiecesAnd200Cubes(benchmark::State& state) {
    RunFlightFrames(state, PixelTemplates::LoosePiece, 20000);
}
BENCHMARK(BM_PixelFlight20000PiecesAnd200Cubes)->Unit(benchmark::kMillisecond);

}  // namespace
