#include "platform/physics/physics_world.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/physics/body.h"
#include "platform/physics/collider.h"
#include "platform/scene/scene_object.h"

namespace mw {
namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

bool finite(float v) {
    return std::isfinite(v);
}
bool finite(Vec2 v) {
    return finite(v.x) && finite(v.y);
}

// The shape of a collider as its body sees it: placed in the body's frame (position and
// rotation of the body's object, no scale), sizes already in world units.
struct Geometry {
    Collider::Shape shape = Collider::Shape::Box;
    Vec2 center{};
    float angle = 0;  // radians, relative to the body
    Vec2 half{};
    float radius = 0;
    bool trigger = false;
    float friction = 0;
    friend bool operator==(const Geometry&, const Geometry&) = default;
};

Vec2 toParent(const Transform& t, Vec2 p) {
    return t.toParentFrame({p.x, p.y, 0}).xy();
}

// Works from the local transforms between the collider and its body's object only, so the
// result does not drift as the body moves through the world: it changes only when the
// collider's own data, its place under the body or a scale above it changes.
bool computeGeometry(const Collider& c, const SceneObject& frame, Geometry& g) {
    Vec2 p = c.offset;
    float degrees = 0;
    for (const SceneObject* o = &c.object(); o && o != &frame; o = o->parent()) {
        p = toParent(o->transform(), p);
        degrees += o->transform().localRotation();
    }
    const Vec2 frameScale = frame.transform().worldScale();
    const Vec2 scale = c.object().transform().worldScale();
    g.shape = c.shape;
    g.center = {p.x * frameScale.x, p.y * frameScale.y};
    g.angle = degrees * kDegToRad;
    g.trigger = c.isTrigger;
    g.friction = finite(c.friction) && c.friction > 0 ? c.friction : 0.0f;
    if (c.shape == Collider::Shape::Box) {
        g.half = {std::fabs(c.size.x * scale.x) * 0.5f, std::fabs(c.size.y * scale.y) * 0.5f};
        g.radius = 0;
        return finite(g.center) && finite(g.angle) && finite(g.half) && g.half.x > 0 && g.half.y > 0;
    }
    g.half = {};
    g.radius = std::fabs(c.radius) * std::max(std::fabs(scale.x), std::fabs(scale.y));
    return finite(g.center) && finite(g.radius) && g.radius > 0;
}

struct BodySlot {
    Body* owner = nullptr;
    b2Body* body = nullptr;
    bool enabled = false;
    // The pose last agreed between the object and the engine body: a difference on the object's
    // side is a move by the game, one on the engine's side a move by the simulation.
    Vec2 objectPosition{};
    float objectRotation = 0;
    b2Vec2 enginePosition{};
    float engineAngle = 0;
    // Properties as last handed to the engine (none yet: the first look hands them all over).
    float mass = -1;
    float gravityScale = std::nanf("");
    float linearDrag = -1;
    bool bullet = false;  // the engine's own default
};

// What a free-standing collider's fixture and pose are made from, besides its object's world
// transform.
struct ColliderInputs {
    Collider::Shape shape = Collider::Shape::Box;
    Vec2 size{}, offset{};
    float radius = 0, friction = 0;
    bool trigger = false;
    explicit ColliderInputs(const Collider& c)
        : shape(c.shape),
          size(c.size),
          offset(c.offset),
          radius(c.radius),
          friction(c.friction),
          trigger(c.isTrigger) {}
    ColliderInputs() = default;
    friend bool operator==(const ColliderInputs&, const ColliderInputs&) = default;
};

struct ColliderSlot {
    Collider* owner = nullptr;
    std::uint32_t generation = 0;
    int bodySlot = -1;      // the Body it is part of; -1 when it stands on its own
    b2Body* own = nullptr;  // its own static body while it stands on its own
    b2Fixture* fixture = nullptr;
    Geometry geometry;
    Vec2 objectPosition{};
    float objectRotation = 0;
    // A free-standing collider as last brought up to date: with the same inputs and no move of
    // its object since, there is nothing to do.
    bool upToDate = false;
    ColliderInputs inputs;
    std::uint32_t objectChanges = 0;
};

struct ContactRecord {
    std::uintptr_t a = 0, b = 0;
    bool trigger = false;
};

// Only records: the world is locked while the engine reports, so the components are called
// after the step.
class BeginListener : public b2ContactListener {
public:
    explicit BeginListener(std::vector<ContactRecord>& out) : out_(&out) {}
    void BeginContact(b2Contact* contact) override {
        b2Fixture* fa = contact->GetFixtureA();
        b2Fixture* fb = contact->GetFixtureB();
        out_->push_back(
            {fa->GetUserData().pointer, fb->GetUserData().pointer, fa->IsSensor() || fb->IsSensor()});
    }

private:
    std::vector<ContactRecord>* out_;
};

float usableMass(float m) {
    return finite(m) && m > 0 ? m : 1.0f;
}

// A place in a table of slots: the one freed last, or a new one at the table's end. Slots keep
// their places, so a body's or a collider's link stays good while others come and go.
template <class Slot>
int takeSlot(std::vector<Slot>& slots, std::vector<int>& freeSlots) {
    if (!freeSlots.empty()) {
        const int slot = freeSlots.back();
        freeSlots.pop_back();
        return slot;
    }
    slots.emplace_back();
    return static_cast<int>(slots.size()) - 1;
}

}  // namespace

struct PhysicsWorld::Impl {
    b2World world{b2Vec2(0, -9.81f)};
    std::vector<BodySlot> bodies;
    std::vector<int> freeBodies;
    std::vector<ColliderSlot> colliders;
    std::vector<int> freeColliders;
    std::vector<ContactRecord> contacts;
    BeginListener listener{contacts};
    // The colliders a step looks at: those of objects active in the hierarchy, and those that
    // still have a fixture to drop; each with the body it is part of (see bodyFor). Made again
    // when the tree changes or a body or collider comes or goes.
    struct Visit {
        int slot = 0;
        int bodySlot = -1;
    };
    std::vector<Visit> visits;
    std::uint64_t visitsVersion = 0;  // the tree version they were made for (0: none yet)
    bool visitsStale = true;

    Impl() {
        world.SetContactListener(&listener);
        world.SetAllowSleeping(false);
        contacts.reserve(256);
        bodies.reserve(16);
        colliders.reserve(256);
        visits.reserve(256);
    }

    // Fixture ids carry the slot and its generation, so a record of a collider that has gone
    // (and whose slot may have been reused) finds nobody. Where an id has only 32 bits, the slot
    // takes 20 of them and the generation the rest.
    static constexpr unsigned kSlotBits = sizeof(std::uintptr_t) >= 8 ? 32 : 20;
    static constexpr std::uintptr_t kSlotMask = (std::uintptr_t{1} << kSlotBits) - 1;
    static std::uint32_t idGeneration(std::uint32_t generation) {
        return static_cast<std::uint32_t>((std::uintptr_t{generation} << kSlotBits) >> kSlotBits);
    }
    static std::uintptr_t colliderId(int slot, std::uint32_t generation) {
        return (std::uintptr_t{generation} << kSlotBits) | (static_cast<std::uintptr_t>(slot) & kSlotMask);
    }
    Collider* colliderOf(std::uintptr_t id) const {
        const auto slot = static_cast<std::size_t>(id & kSlotMask);
        const auto generation = static_cast<std::uint32_t>(id >> kSlotBits);
        if (slot >= colliders.size() || idGeneration(colliders[slot].generation) != generation)
            return nullptr;
        return colliders[slot].owner;
    }

    void applyMass(BodySlot& s) {
        b2MassData data;
        data.mass = s.mass;
        data.center.SetZero();
        data.I = 0;
        s.body->SetMassData(&data);
    }

    void applyProperties(BodySlot& s) {
        const Body& b = *s.owner;
        if (const float m = usableMass(b.mass); m != s.mass) {
            s.mass = m;
            applyMass(s);
        }
        if (b.gravityScale != s.gravityScale && finite(b.gravityScale)) {
            s.gravityScale = b.gravityScale;
            s.body->SetGravityScale(s.gravityScale);
        }
        if (const float d = finite(b.linearDrag) && b.linearDrag > 0 ? b.linearDrag : 0.0f;
            d != s.linearDrag) {
            s.linearDrag = d;
            s.body->SetLinearDamping(d);
        }
        if (b.bullet != s.bullet) {
            s.bullet = b.bullet;
            s.body->SetBullet(s.bullet);
        }
    }

    // A move of the object by the game reaches the engine body (or a collider's own body). A
    // turn alone keeps the engine's position as it is, unrounded by the trip through the object.
    template <class Slot>
    static void pushPose(Slot& s, const SceneObject& o, b2Body& body) {
        const Vec3 p = o.worldPosition();
        const float r = o.transform().worldRotation();
        const bool moved = p.x != s.objectPosition.x || p.y != s.objectPosition.y;
        if (!moved && r == s.objectRotation) return;
        if (!finite(p.xy()) || !finite(r)) return;  // a broken transform is not handed on
        body.SetTransform(moved ? b2Vec2(p.x, p.y) : body.GetPosition(), r * kDegToRad);
        s.objectPosition = p.xy();
        s.objectRotation = r;
    }

    void prepareBodies() {
        for (BodySlot& s : bodies) {
            if (!s.owner) continue;
            const SceneObject& o = s.owner->object();
            const bool active = o.activeInHierarchy();
            const bool wanted = active && s.owner->simulated();
            applyProperties(s);
            if (active) {
                pushPose(s, o, *s.body);
                s.enginePosition = s.body->GetPosition();
                s.engineAngle = s.body->GetAngle();
            }
            if (wanted != s.enabled) {
                s.enabled = wanted;
                s.body->SetEnabled(wanted);
                if (wanted) s.body->SetAwake(true);
            }
        }
    }

    // The nearest Body on the object or above it.
    int bodyFor(const SceneObject& o) const {
        for (const SceneObject* p = &o; p; p = p->parent())
            for (std::size_t i = 0; i < bodies.size(); ++i)
                if (bodies[i].owner && &bodies[i].owner->object() == p) return static_cast<int>(i);
        return -1;
    }

    void dropFixture(ColliderSlot& s) {
        if (!s.fixture) return;
        b2Body* body = s.fixture->GetBody();
        body->DestroyFixture(s.fixture);
        s.fixture = nullptr;
        // Taking a fixture off resets the engine's mass: give the body its own back.
        if (s.bodySlot >= 0) applyMass(bodies[static_cast<std::size_t>(s.bodySlot)]);
    }

    void makeFixture(ColliderSlot& s, int slot, b2Body& body) {
        b2PolygonShape box;
        b2CircleShape circle;
        b2FixtureDef def;
        const Geometry& g = s.geometry;
        if (g.shape == Collider::Shape::Box) {
            box.SetAsBox(g.half.x, g.half.y, b2Vec2(g.center.x, g.center.y), g.angle);
            def.shape = &box;
        } else {
            circle.m_p.Set(g.center.x, g.center.y);
            circle.m_radius = g.radius;
            def.shape = &circle;
        }
        def.density = 0;  // the body's mass is its own setting
        def.isSensor = g.trigger;
        def.friction = g.friction;
        def.userData.pointer = colliderId(slot, s.generation);
        s.fixture = body.CreateFixture(&def);
    }

    void makeVisits(std::uint64_t treeVersion) {
        if (!visitsStale && treeVersion != 0 && treeVersion == visitsVersion) return;
        visitsStale = false;
        visitsVersion = treeVersion;
        visits.clear();
        for (std::size_t i = 0; i < colliders.size(); ++i) {
            const ColliderSlot& s = colliders[i];
            if (!s.owner) continue;
            const SceneObject& o = s.owner->object();
            const bool active = o.activeInHierarchy();
            if (active || s.fixture) visits.push_back({static_cast<int>(i), active ? bodyFor(o) : -1});
        }
    }

    void prepareColliders(std::uint64_t treeVersion) {
        makeVisits(treeVersion);
        for (const Visit& visit : visits) {
            const auto i = static_cast<std::size_t>(visit.slot);
            ColliderSlot& s = colliders[i];
            if (!s.owner) continue;
            const Collider& c = *s.owner;
            const SceneObject& o = c.object();
            if (!o.activeInHierarchy()) {
                dropFixture(s);
                s.upToDate = false;
                continue;
            }
            const int bodySlot = visit.bodySlot;
            if (s.upToDate && bodySlot < 0 && s.bodySlot < 0 && o.transform().changes() == s.objectChanges &&
                s.inputs == ColliderInputs(c))
                continue;
            if (bodySlot != s.bodySlot) {
                dropFixture(s);
                s.bodySlot = bodySlot;
            }
            b2Body* target = nullptr;
            if (bodySlot >= 0) {
                if (s.own) {
                    world.DestroyBody(s.own);
                    s.own = nullptr;
                }
                target = bodies[static_cast<std::size_t>(bodySlot)].body;
            } else {
                if (!s.own) {
                    b2BodyDef def;
                    def.type = b2_staticBody;
                    s.own = world.CreateBody(&def);
                    s.objectPosition = {std::nanf(""), 0};  // never equal: the first pose is pushed
                }
                pushPose(s, o, *s.own);
                target = s.own;
            }
            const SceneObject& frame =
                bodySlot >= 0 ? bodies[static_cast<std::size_t>(bodySlot)].owner->object() : o;
            Geometry g;
            // A free-standing collider whose transform never made sense has no place to stand.
            const bool placed = bodySlot >= 0 || finite(s.objectPosition);
            const bool usable = computeGeometry(c, frame, g) && placed;
            if (s.fixture && !(g == s.geometry)) dropFixture(s);
            if (!s.fixture && usable) {
                s.geometry = g;
                makeFixture(s, static_cast<int>(i), *target);
            }
            // (The looks at the world transform above brought it up to date.)
            s.upToDate = bodySlot < 0;
            s.inputs = ColliderInputs(c);
            s.objectChanges = o.transform().changes();
        }
    }

    // The simulation's moves reach the objects.
    void writeBack() {
        for (BodySlot& s : bodies) {
            if (!s.owner || !s.enabled) continue;
            SceneObject& o = s.owner->object();
            const b2Vec2 p = s.body->GetPosition();
            if (p.x != s.enginePosition.x || p.y != s.enginePosition.y) {
                o.setWorldPosition({p.x, p.y, o.worldPosition().z});
                s.objectPosition = o.worldPosition().xy();
                s.enginePosition = p;
            }
            if (const float a = s.body->GetAngle(); a != s.engineAngle) {
                o.transform().setWorldRotation(a / kDegToRad);
                s.objectRotation = o.transform().worldRotation();
                s.engineAngle = a;
            }
        }
    }

    static bool live(const SceneObject& o) { return !o.destroyed() && o.activeInHierarchy(); }

    static void deliver(SceneObject& to, SceneObject& other, bool trigger) {
        // By index: a component may add components while it is called.
        for (std::size_t i = 0; i < to.components().size(); ++i) {
            if (!live(to)) return;
            Component& c = *to.components()[i];
            if (!c.created()) continue;
            if (trigger) {
                c.onTriggerBegin(other);
            } else {
                c.onCollisionBegin(other);
            }
        }
    }
};

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}

PhysicsWorld::~PhysicsWorld() {
    // Components that outlive the world (they should not) are cut loose, never left pointing here.
    for (BodySlot& s : impl_->bodies)
        if (s.owner) s.owner->link_.untie();
    for (ColliderSlot& s : impl_->colliders)
        if (s.owner) s.owner->link_.untie();
}

Vec2 PhysicsWorld::gravity() const {
    const b2Vec2 g = impl_->world.GetGravity();
    return {g.x, g.y};
}

void PhysicsWorld::setGravity(Vec2 g) {
    if (finite(g)) impl_->world.SetGravity(b2Vec2(g.x, g.y));
}

void PhysicsWorld::step(float dt, std::uint64_t treeVersion) {
    impl_->prepareBodies();
    impl_->prepareColliders(treeVersion);
    impl_->world.Step(dt, kVelocityIterations, kPositionIterations);
    impl_->writeBack();
}

void PhysicsWorld::dispatchContacts() {
    Impl& m = *impl_;
    for (std::size_t i = 0; i < m.contacts.size(); ++i) {
        const ContactRecord r = m.contacts[i];
        Collider* a = m.colliderOf(r.a);
        Collider* b = m.colliderOf(r.b);
        if (!a || !b) continue;
        SceneObject& oa = a->object();
        SceneObject& ob = b->object();
        // Whatever an earlier contact's calls switched off or destroyed takes no further part.
        if (!Impl::live(oa) || !Impl::live(ob)) continue;
        Impl::deliver(oa, ob, r.trigger);
        Impl::deliver(ob, oa, r.trigger);
    }
    m.contacts.clear();
}

int PhysicsWorld::bodyCount() const {
    return impl_->world.GetBodyCount();
}

int PhysicsWorld::fixtureCount() const {
    int n = 0;
    for (const ColliderSlot& s : impl_->colliders) n += s.fixture ? 1 : 0;
    return n;
}

int PhysicsWorld::pendingContacts() const {
    return static_cast<int>(impl_->contacts.size());
}

void PhysicsWorld::addBody(Body& body) {
    Impl& m = *impl_;
    m.visitsStale = true;
    const int slot = takeSlot(m.bodies, m.freeBodies);
    BodySlot& s = m.bodies[static_cast<std::size_t>(slot)];
    s = BodySlot();
    s.owner = &body;
    const SceneObject& o = body.object();
    const Vec3 p = o.worldPosition();
    const float r = o.transform().worldRotation();
    b2BodyDef def;
    def.type = b2_dynamicBody;
    if (finite(p.xy()) && finite(r)) {
        def.position.Set(p.x, p.y);
        def.angle = r * kDegToRad;
    }
    if (finite(body.velocity_)) def.linearVelocity.Set(body.velocity_.x, body.velocity_.y);
    def.fixedRotation = true;  // the game turns the body itself
    def.allowSleep = false;    // a sleeping body would miss triggers moved onto it
    def.awake = true;
    def.enabled = o.activeInHierarchy() && body.simulated();
    s.body = m.world.CreateBody(&def);
    s.enabled = def.enabled;
    s.objectPosition = p.xy();
    s.objectRotation = r;
    s.enginePosition = s.body->GetPosition();
    s.engineAngle = s.body->GetAngle();
    m.applyProperties(s);
    if (body.force_ != Vec2{}) s.body->ApplyForceToCenter(b2Vec2(body.force_.x, body.force_.y), true);
    body.force_ = {};
    body.link_.tie(*this, slot);
}

void PhysicsWorld::removeBody(Body& body) {
    Impl& m = *impl_;
    m.visitsStale = true;
    const int slot = body.link_.slot;
    BodySlot& s = m.bodies[static_cast<std::size_t>(slot)];
    // The colliders that were part of it lose their fixtures with it and find a new place
    // (another body above, or their own) before the next step.
    for (ColliderSlot& c : m.colliders) {
        if (c.owner && c.bodySlot == slot) {
            c.fixture = nullptr;
            c.bodySlot = -1;
            c.upToDate = false;
        }
    }
    body.velocity_ = body.velocity();
    m.world.DestroyBody(s.body);
    s = BodySlot();
    m.freeBodies.push_back(slot);
    body.link_.untie();
}

Vec2 PhysicsWorld::velocity(const Body& body) const {
    const b2Vec2 v = impl_->bodies[static_cast<std::size_t>(body.link_.slot)].body->GetLinearVelocity();
    return {v.x, v.y};
}

void PhysicsWorld::setVelocity(Body& body, Vec2 v) {
    if (!finite(v)) return;
    impl_->bodies[static_cast<std::size_t>(body.link_.slot)].body->SetLinearVelocity(b2Vec2(v.x, v.y));
}

void PhysicsWorld::addForce(Body& body, Vec2 f) {
    if (!finite(f)) return;
    impl_->bodies[static_cast<std::size_t>(body.link_.slot)].body->ApplyForceToCenter(b2Vec2(f.x, f.y), true);
}

void PhysicsWorld::addCollider(Collider& collider) {
    Impl& m = *impl_;
    m.visitsStale = true;
    const int slot = takeSlot(m.colliders, m.freeColliders);
    ColliderSlot& s = m.colliders[static_cast<std::size_t>(slot)];
    const std::uint32_t generation = s.generation + 1;
    s = ColliderSlot();
    s.generation = generation;
    s.owner = &collider;
    collider.link_.tie(*this, slot);
}

void PhysicsWorld::removeCollider(Collider& collider) {
    Impl& m = *impl_;
    m.visitsStale = true;
    const int slot = collider.link_.slot;
    ColliderSlot& s = m.colliders[static_cast<std::size_t>(slot)];
    m.dropFixture(s);
    if (s.own) m.world.DestroyBody(s.own);
    const std::uint32_t generation = s.generation + 1;  // records of this collider find nobody now
    s = ColliderSlot();
    s.generation = generation;
    m.freeColliders.push_back(slot);
    collider.link_.untie();
}

bool PhysicsWorld::takesPart(const Collider& collider) const {
    return impl_->colliders[static_cast<std::size_t>(collider.link_.slot)].fixture != nullptr;
}

}  // namespace mw
