/*
 * Runs an ant from its first steps to its removal. Update sends a wandering ant to point after
 * point; Eat makes it a carrier by setting hasFood, after which Update only watches for the hole.
 * Home, spikes and leaving the view all end in HideFor, which deactivates the object, counts the
 * cause and, for a carrier, tells Gameplay about the piece.
 */
#include "game/level/ant.h"

#include "engine/graphics/camera.h"
#include "engine/nav/nav_surface.h"
#include "engine/physics/collider.h"
#include "game/core/achievement_earned.h"
#include "game/core/cool_pool.h"
#include "game/core/sfx_const.h"
#include "game/core/sound_manager.h"
#include "game/level/food.h"
#include "game/level/gameplay.h"
#include "game/level/ground.h"

namespace game {

engine::RunLocal<int32_t> Ant::CollectCount{0};
engine::RunLocal<Ant::Stats> Ant::stats;

void Ant::Awake() {
    agent = GetComponent<engine::NavAgent>();
    // Measured from the world origin, not from the ant, as the level data expects.
    target = transform().forward() * targetDistance;
    if (engine::NavAgent* a = agent.Get()) a->SetDestination(target);
    if (engine::Camera* cam = engine::Camera::main()) planes = cam->CalculateFrustumPlanes();
    if (engine::GameObject* fx = explodeFX.Get()) fx->SetActive(false);
}

void Ant::Update() {
    if (hasFood) {
        Gameplay* gp = Gameplay::Instance;
        Ground* ground = gp ? gp->ground() : nullptr;
        engine::Transform* exit = ground ? ground->Hole() : nullptr;
        if (exit && glm::distance(transform().position(), exit->position()) < HOME_RADIUS)
            HideFor(Cause::Home);
        // Leaving here keeps the wandering code from replacing the destination Eat set, and
        // exempts carriers from the out-of-view check.
        return;
    }
    const float dt = world().time().deltaTime;
    lifeTime += dt;
    seekTime += dt;
    engine::NavAgent* a = agent.Get();
    const float remaining = a ? a->remainingDistance() : 0.0f;
    // Either condition is enough to go on. With the defaults, an ant 0.4 s into a leg with 0.3
    // units left picks a new point at once; with 1.2 units left it walks on until seekTime passes
    // 1 s.
    if (seekTime <= refreshTargetTime && remaining >= stopDistance) return;
    seekTime = 0;
    // An ant crossing an off-mesh link keeps its destination; seekTime is already reset.
    if (a && !a->isOnOffMeshLink()) {
        target = transform().position() + transform().forward() * WANDER_AHEAD;
        a->SetDestination(target);
    }
    // Reached only on a refresh, so an ant that leaves the view goes at its next refresh, not at
    // once.
    if (lifeTime > VISIBILITY_AGE) {
        const engine::Bounds box{transform().position(), engine::Vector3(0.5f)};
        if (!engine::TestPlanesAABB(planes, box)) HideFor(Cause::OutOfView);
    }
}

// hasFood, not the piece, makes the ant a carrier, so it heads home even when Cut returns null.
void Ant::Eat(Food& food) {
    hasFood = true;
    Gameplay* gp = Gameplay::Instance;
    Ground* ground = gp ? gp->ground() : nullptr;
    if (engine::NavAgent* a = agent.Get(); a && ground && ground->Hole())
        a->SetDestination(ground->Hole()->position());
    if (engine::GameObject* piece = food.Cut()) {
        SoundManager::Play(SFXConst::FOOD_PICKUP());
        if (engine::GameObject* h = holder.Get()) {
            // Parented first, so that the zero position below is relative to the holder.
            piece->transform().SetParent(&h->transform(), true);
            piece->transform().localPosition = engine::Vector3(0);
        }
    }
}

void Ant::Hide() {
    HideFor(Cause::Home);
}

void Ant::HideFor(Cause cause) {
    // An ant already inactive is not counted again, whatever cause comes second.
    if (!gameObject().activeSelf()) return;
    gameObject().SetActive(false);
    switch (cause) {
        case Cause::Home:
            stats->home++;
            break;
        case Cause::Spike:
            stats->spike++;
            break;
        case Cause::OutOfView:
            stats->outOfView++;
            break;
    }
    if (hasFood) {
        // Counts a carried piece for every cause, spikes included; only the achievement and the
        // sound depend on reaching home.
        CollectCount++;
        if (cause == Cause::Home) PostAchievement(this, MissionIds::BRING_PIECES);
        if (cause == Cause::Home) SoundManager::Play(SFXConst::PIECE_HOME());
        if (Gameplay::Instance) Gameplay::Instance->OnCollectFood();
        hasFood = false;
    }
}

void Ant::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("Spike")) return;
    HideFor(Cause::Spike);
    SoundManager::Play(SFXConst::SPIKE_DEATH());
    engine::GameObject* fx = explodeFX.Get();
    if (!Gameplay::Instance || !fx) return;
    // Puffs come from a pool: a crowd running onto spikes would otherwise leave a spent
    // copy behind for every death. A puff switches itself off when it is done, which
    // gives it back.
    CoolPool* pool = CoolPool::Instance();
    if (!pool) return;
    // The first death fills the pool from that ant's effect, and later ants share those puffs.
    if (!pool->pooledDict.count(PUFF_POOL)) pool->Init(PUFF_POOL, *fx, PUFF_POOL_SIZE);
    if (engine::GameObject* puff = pool->Spawn(PUFF_POOL))
        puff->transform().SetPosition(fx->transform().position());
}

}  // namespace game
