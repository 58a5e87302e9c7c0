#pragma once
// A brute's movement role: an ordinary enemy's chase and contact, but a hit neither pushes it back nor
// shrinks it nor stops its walk (it only flashes and thuds), and it stomps as it first sets off.
#include "game/enemies/EnemyNavMesh.h"

class Brute : public EnemyNavMesh {
public:
    /// A hit it shrugs off: the chase goes on at once.
    void OnAttacking() override;

protected:
    void OnWake() override;
};
