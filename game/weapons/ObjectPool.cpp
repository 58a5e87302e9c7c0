/*
 * Both getters take the first inactive object of their list and make a new one only when none is
 * free; bullets are also tuned on the way out. Nothing is reserved at handout: until the caller
 * activates the object, a second request can return the same one.
 */
#include "game/weapons/ObjectPool.h"

#include "engine/Templates.h"
#include "game/weapons/BulletController.h"

engine::Ref<ObjectPool> ObjectPool::_instance;

ObjectPool* ObjectPool::Instance() { return _instance.Get(); }

void ObjectPool::Awake() { _instance = this; }

void ObjectPool::Start() {
    PooledBullets = {};
    PooledHitEffect = {};
}

engine::GameObject* ObjectPool::GetPooledBullet() {
    engine::GameObject* bullet = FirstFree(PooledBullets);
    if (!bullet) bullet = CreatePooledBullet();
    // Reused bullets are tuned again too, so they pick up values the level set after they were
    // made.
    if (bullet) Tune(*bullet);
    return bullet;
}

void ObjectPool::Tune(engine::GameObject& bullet) const {
    if (!bulletSpeed && !bulletLifeTime) return;
    auto* controller = bullet.GetComponent<BulletController>();
    if (!controller) return;
    // The two values are independent: with only bulletSpeed set to 20, the bullet gets speed 20
    // and keeps its own lifeTime.
    if (bulletSpeed) controller->speed = *bulletSpeed;
    if (bulletLifeTime) controller->lifeTime = *bulletLifeTime;
}

engine::GameObject* ObjectPool::GetPooledHitEffect() {
    if (engine::GameObject* free = FirstFree(PooledHitEffect)) return free;
    return CreatePooledHitEffect();
}

engine::GameObject* ObjectPool::CreatePooledBullet() { return Create(BulletToPool, PooledBullets); }

engine::GameObject* ObjectPool::CreatePooledHitEffect() { return Create(HitEffectToPool, PooledHitEffect); }

// An entry whose object was destroyed by someone else is passed over, never handed out.
engine::GameObject* ObjectPool::FirstFree(const std::vector<engine::Ref<engine::GameObject>>& list) {
    for (const auto& entry : list) {
        engine::GameObject* object = entry.Get();
        // The test includes the parents, so an object under a switched-off parent counts as free.
        if (object && !object->activeInHierarchy()) return object;
    }
    return nullptr;
}

engine::GameObject* ObjectPool::Create(const std::string& prefab, std::vector<engine::Ref<engine::GameObject>>& list) {
    engine::GameObject* made = engine::Templates::Instantiate(prefab);
    // A failed creation leaves no entry, so the next request simply tries again.
    if (made) list.emplace_back(made);
    return made;
}
