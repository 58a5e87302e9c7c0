#pragma once
// A hit seen on an enemy: every shape of its model turns almost white at once and fades back to its own
// colour over FlashSeconds. On the enemy's object beside its EnemiesController, which flashes it on each
// hit. The shapes and their own colours are read before the first frame.
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Primitive.h"
#include "engine/Ref.h"

class HitFlash : public engine::Behaviour {
public:
    /// Length of the flash. [Units: s of game time]
    static constexpr float FlashSeconds = 0.12f;
    /// The colour the shapes take at the flash's start.
    static constexpr engine::Color FlashColor{1.f, 0.97f, 0.92f, 1.f};

    /// Starts a flash (again from its start when one is running).
    void Flash();
    /// How strong the flash is now: 1 at its start, 0 once over.
    float Strength() const { return left / FlashSeconds; }

protected:
    void Start() override;
    void Update() override;

private:
    struct Shape {
        engine::Ref<engine::Primitive> primitive;
        engine::Color color{1.f};
    };
    void ReadShapes();
    void Show(float strength);

    std::vector<Shape> shapes;
    bool read = false;
    /// Time left of the flash. [Units: s]
    float left = 0.f;
};
