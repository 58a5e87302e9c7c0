#pragma once
// The gameplay pool of bullets and hit effects, one per gameplay scene: two growing lists of objects made
// from their templates. An object is free while it is inactive; nothing is handed back explicitly,
// switching an object off returns it. The pool never shrinks, so each list stays as long as the largest
// number of its objects ever in use at once.
#include <optional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

class ObjectPool : public engine::Behaviour {
public:
    /// The pool of the gameplay scene created last, or nullptr once it is gone.
    static ObjectPool* Instance();

    /// Every bullet made so far, in the order of making.
    std::vector<engine::Ref<engine::GameObject>> PooledBullets;
    /// Template of the bullets (a BulletController and a trigger volume).
    std::string BulletToPool;
    /// Every hit effect made so far.
    std::vector<engine::Ref<engine::GameObject>> PooledHitEffect;
    /// Template of the hit effects (a particle system that switches its object off when done).
    std::string HitEffectToPool;
    /// A level's tuning of every bullet handed out from now on; unset: the template's own values.
    /// [Units: wu/s, s]
    std::optional<float> bulletSpeed;
    std::optional<float> bulletLifeTime;

    /// The first inactive bullet, else a new one, with the level's bullet tuning. The caller places,
    /// parents and activates it. nullptr only when the template cannot be made.
    engine::GameObject* GetPooledBullet();
    /// The same over the hit effects.
    engine::GameObject* GetPooledHitEffect();

protected:
    void Awake() override;
    /// The lists start empty at the pool's first frame.
    void Start() override;

private:
    engine::GameObject* CreatePooledBullet();
    engine::GameObject* CreatePooledHitEffect();
    /// Gives `bullet` the level's speed and flight time, where the level sets them.
    void Tune(engine::GameObject& bullet) const;
    static engine::GameObject* FirstFree(const std::vector<engine::Ref<engine::GameObject>>& list);
    static engine::GameObject* Create(const std::string& prefab, std::vector<engine::Ref<engine::GameObject>>& list);

    static engine::Ref<ObjectPool> _instance;
};
