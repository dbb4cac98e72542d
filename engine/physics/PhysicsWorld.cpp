/*
 * Mirrors collider and rigidbody components into a Bullet world and turns its contacts into enter
 * and exit events. Registering a component makes a record under a growing serial; the next sync
 * builds or updates the library objects from it. Step writes requested moves and forces in, runs
 * one Bullet step, copies poses and velocities out, collects the events and then raises them with
 * the stepping flag down. Static colliders and triggers are objects of their own, while a body's
 * solids are children of one compound. Queries use the same records and sync first when
 * registrations have changed.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Assert.h"
#include "engine/core/DebugEx.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

#include <BulletCollision/CollisionDispatch/btBoxBoxDetector.h>
#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <compare>
#include <map>
#include <new>
#include <optional>
#include <tuple>
#include <unordered_map>

namespace sf
{

namespace
{
// Resting contacts jitter around zero separation; this much gap still counts as touching, so a box lying
// on the ground does not begin and end its contact every few steps. Triggers use exact overlap.
constexpr btScalar kContactOffset = 0.01f;
// Trigger volumes follow their bodies by hand; the broadphase keeps a box this much larger than the shape's
// (a share of its size, at least kFatMinimum) so a volume under way is refitted every few dozen steps, not
// every step. Only enter and exit are wanted from them, so a wider box costs an exact test, never an event.
constexpr btScalar kFatShare = 0.1f;
constexpr btScalar kFatMinimum = 0.5f;
// Smallest radius or half extent handed to Bullet, so a collider of size or scale zero still gets
// a shape with some volume.
constexpr float kMinimumExtent = 1e-4f;
constexpr btScalar kBoxMargin = 0.04f;
// What a standalone collider records as its body's matrix. It compares equal from sync to sync, so
// that part of the unchanged test in SyncCollider has no effect for it.
const glm::mat4 kNoMatrix{0.0f};

// userIndex of our collision objects: what userPointer points to.
constexpr int kStandaloneTag = 1;
// The tag decides which record type userPointer is cast to, so tag and pointer must be set
// together. An object with neither tag, such as a query's probe, has no record.
constexpr int kBodyTag = 2;

btVector3 ToBt(const glm::vec3& v)
{
    return {v.x, v.y, v.z};
}
glm::vec3 ToGlm(const btVector3& v)
{
    return {v.x(), v.y(), v.z()};
}
btQuaternion ToBt(const glm::quat& q)
{
    // Bullet takes x, y, z, w while glm's constructor takes w first, so the two conversions list
    // the components in different orders.
    return {q.x, q.y, q.z, q.w};
}
glm::quat ToGlm(const btQuaternion& q)
{
    return {q.w(), q.x(), q.y(), q.z()};
}
btTransform ToBt(const glm::vec3& position, const glm::quat& rotation)
{
    return btTransform(ToBt(rotation), ToBt(position));
}

std::unique_ptr<btCollisionShape> MakeShape(const Collider::Shape& shape)
{
    if (shape.kind == Collider::Shape::eKind::Sphere)
        return std::make_unique<btSphereShape>(std::max(shape.radius, kMinimumExtent));
    // The incoming extents already carry the object's scale, so no local scaling is set.
    // Components are raised to the minimum one by one: half extents (5, 0, 5) become (5, 0.0001,
    // 5).
    const btVector3 half = ToBt(glm::max(shape.halfExtents, glm::vec3(kMinimumExtent)));
    // A thinnest half extent of 0.1 gives a margin of 0.025; from 0.16 upward it stays at 0.04.
    auto box = std::make_unique<btBoxShape>(half);
    // The margin sits inside the box; thin boxes get a thinner one so they keep their size.
    box->setMargin(std::min(kBoxMargin, half[half.minAxis()] * 0.25f));
    return box;
}

bool IsLive(const Component& component)
{
    // A pending destroy request on the component or its object already counts as gone, so event
    // delivery stops before the component itself disappears.
    return component.isActiveAndEnabled() && !component.isDestroyRequested() &&
           !component.gameObject().isDestroyRequested();
}

// Whether two trigger parts overlap, by the same measure as the library's own sphere, sphere-box and box-box
// tests: a point at zero distance or closer.
bool SpheresOverlap(const btSphereShape& a, const btTransform& aPose, const btSphereShape& b, const btTransform& bPose)
{
    // Equality counts as overlap: radii 2 and 3 touch at a distance of exactly 5.
    const btScalar distance = (aPose.getOrigin() - bPose.getOrigin()).length();
    return distance <= a.getRadius() + b.getRadius();
}

bool SphereBoxOverlap(const btSphereShape& sphere, const btTransform& spherePose, const btBoxShape& box,
                      const btTransform& boxPose)
{
    // The box's margin rounds its corners: the core box grown by the margin in every direction.
    const btVector3& half = box.getHalfExtentsWithoutMargin();
    // In the box's own frame, clamping each coordinate to the core half extents gives the nearest
    // point of the core. Example: half extents 1 with margin 0.04 have a core of 0.96; a centre at
    // x = 3 is 2.04 away, so radius 2.1 overlaps and radius 1.9 (reach 1.94) does not.
    const btVector3 local = boxPose.invXform(spherePose.getOrigin());
    btVector3 closest = local;
    closest.setX(btMax(-half.getX(), btMin(half.getX(), closest.getX())));
    closest.setY(btMax(-half.getY(), btMin(half.getY(), closest.getY())));
    closest.setZ(btMax(-half.getZ(), btMin(half.getZ(), closest.getZ())));
    const btVector3 offset = local - closest;
    // A centre inside the core box is always inside.
    return offset.length2() <= SIMD_EPSILON || offset.length() <= sphere.getRadius() + box.getMargin();
}

bool BoxesOverlap(const btBoxShape& a, const btTransform& aPose, const btBoxShape& b, const btTransform& bPose)
{
    // Collects one bit instead of a manifold. A reported point with positive depth is still apart
    // and leaves the flag alone.
    struct AnyPoint : btDiscreteCollisionDetectorInterface::Result
    {
        bool found = false;
        void setShapeIdentifiersA(int, int) override {}
        void setShapeIdentifiersB(int, int) override {}
        void addContactPoint(const btVector3&, const btVector3&, btScalar depth) override { found |= depth <= 0; }
    } result;
    btDiscreteCollisionDetectorInterface::ClosestPointInput input;
    input.m_transformA = aPose;
    input.m_transformB = bPose;
    btBoxBoxDetector(&a, &b).getClosestPoints(input, result, nullptr);
    return result.found;
}

bool ShapesOverlap(const btCollisionShape& a, const btTransform& aPose, const btCollisionShape& b,
                   const btTransform& bPose)
{
    // MakeShape builds nothing but spheres and boxes, so a shape that is not a sphere can be cast
    // to a box. The mixed case has one test, with the arguments swapped when the sphere comes
    // second.
    const bool aSphere = a.getShapeType() == SPHERE_SHAPE_PROXYTYPE;
    const bool bSphere = b.getShapeType() == SPHERE_SHAPE_PROXYTYPE;
    if (aSphere && bSphere)
        return SpheresOverlap(static_cast<const btSphereShape&>(a), aPose, static_cast<const btSphereShape&>(b), bPose);
    if (aSphere)
        return SphereBoxOverlap(static_cast<const btSphereShape&>(a), aPose, static_cast<const btBoxShape&>(b), bPose);
    if (bSphere)
        return SphereBoxOverlap(static_cast<const btSphereShape&>(b), bPose, static_cast<const btBoxShape&>(a), aPose);
    return BoxesOverlap(static_cast<const btBoxShape&>(a), aPose, static_cast<const btBoxShape&>(b), bPose);
}

// The shape and world pose of one part of a contact: the object itself, or one child of a body's compound.
const btCollisionShape* PartShape(const btCollisionObject* object, int part, btTransform& outPose)
{
    const btCollisionShape* shape = object->getCollisionShape();
    if (shape->getShapeType() != COMPOUND_SHAPE_PROXYTYPE)
    {
        outPose = object->getWorldTransform();
        return shape;
    }
    // For a compound, part is the child's index and the pose is the object's pose times the
    // child's offset. Other shapes ignore part, which may then be -1; an index outside the
    // compound gives null and leaves outPose untouched.
    const auto* compound = static_cast<const btCompoundShape*>(shape);
    if (part < 0 || part >= compound->getNumChildShapes())
        return nullptr;
    outPose = object->getWorldTransform() * compound->getChildTransform(part);
    return compound->getChildShape(part);
}

bool MovesFreelyUpAndDown(const btCollisionObject* object)
{
    // A kinematic body answers false even if the game moves it up and down, because the solver
    // cannot push it. A dynamic body answers false once FreezePositionY has zeroed its linear
    // factor.
    const btRigidBody* body = btRigidBody::upcast(object);
    return body != nullptr && !body->isStaticOrKinematicObject() && body->getLinearFactor().y() != 0;
}

bool IsDynamic(const btCollisionObject* object)
{
    const btRigidBody* body = btRigidBody::upcast(object);
    return body != nullptr && !body->isStaticOrKinematicObject();
}

// Where two boxes overlap least in the ground plane: the axis from b toward a and the overlap along it (negative
// when apart). Their outlines seen from above are convex, with edges along the boxes' own axes.
bool LeastPlaneOverlap(const btBoxShape& a, const btTransform& aPose, const btBoxShape& b, const btTransform& bPose,
                       btVector3& outNormal, btScalar& outOverlap)
{
    const btVector3 aHalf = a.getHalfExtentsWithMargin();
    const btVector3 bHalf = b.getHalfExtentsWithMargin();
    const btVector3 between = aPose.getOrigin() - bPose.getOrigin();
    auto reach = [](const btMatrix3x3& basis, const btVector3& half, const btVector3& axis)
    {
        // Half the width of the box's shadow on the axis. The box's upright edge is counted too,
        // since it leans into the plane when the box is tilted.
        btScalar sum = 0;
        for (int i = 0; i < 3; ++i)
            sum += half[i] * btFabs(basis.getColumn(i).dot(axis));
        return sum;
    };
    bool found = false;
    for (const btTransform* pose : {&aPose, &bPose})
        for (int i = 0; i < 3; ++i)
        {
            const btVector3 edge = pose->getBasis().getColumn(i);
            // Turning an edge by a quarter in the ground plane gives the normal of that side. An
            // upright edge has no length in the plane and is skipped below.
            btVector3 axis(-edge.z(), 0, edge.x());
            if (axis.length2() < 1e-8f)
                continue;
            axis.normalize();
            // Example for axis-aligned boxes with half extents 2 in x and 5 in z, a lying (3, 0,
            // 1) from b: the z axis overlaps by 5 + 5 - 1 = 9, the x axis by 2 + 2 - 3 = 1. The x
            // axis wins, and a is pushed along +x, away from b.
            const btScalar distance = between.dot(axis);
            const btScalar overlap =
                reach(aPose.getBasis(), aHalf, axis) + reach(bPose.getBasis(), bHalf, axis) - btFabs(distance);
            if (!found || overlap < outOverlap)
            {
                found = true;
                outOverlap = overlap;
                // The axis may point either way, so it is flipped where needed to run from b
                // toward a, as Bullet expects of a contact normal.
                outNormal = distance < 0 ? -axis : axis;
            }
        }
    return found;
}

// The library's world, except that:
// - the bounding boxes of our standalone objects (static colliders and trigger volumes) are kept by
//   PhysicsWorld, which updates them only when they move;
// - a body held at its height (ships on the sea) is pushed out of what it hits across the ground plane: a hull
//   deep in another or in land would otherwise get an up or down push it cannot follow, and sail on through.
class DynamicsWorld final : public btDiscreteDynamicsWorld
{
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    // Standalone objects are left out because the library's update would shrink a trigger's padded
    // box to its shape and undo RefitTrigger.
    void updateAabbs() override
    {
        for (int i = 0; i < m_collisionObjects.size(); ++i)
        {
            btCollisionObject* object = m_collisionObjects[i];
            if (object->getUserIndex() != kStandaloneTag && (m_forceUpdateAllAabbs || object->isActive()))
                updateSingleAabb(object);
        }
    }

protected:
    // By now the narrow phase has filled the manifolds and the solver has not yet read them, so
    // rewritten normals and depths decide this step's push.
    void solveConstraints(btContactSolverInfo& solverInfo) override
    {
        for (int i = 0, count = m_dispatcher1->getNumManifolds(); i < count; ++i)
            FlattenContacts(*m_dispatcher1->getManifoldByIndexInternal(i));
        btDiscreteDynamicsWorld::solveConstraints(solverInfo);
    }

private:
    static void FlattenContacts(btPersistentManifold& manifold)
    {
        const btCollisionObject* a = manifold.getBody0();
        const btCollisionObject* b = manifold.getBody1();
        // Goes on where one side is dynamic and neither can move freely up or down: a hull frozen
        // in Y against land, or two such hulls. A loose crate hitting the hull keeps its contacts
        // as found, and triggers have no contact response.
        if ((!IsDynamic(a) && !IsDynamic(b)) || MovesFreelyUpAndDown(a) || MovesFreelyUpAndDown(b) ||
            !a->hasContactResponse() || !b->hasContactResponse())
            return;
        for (int j = 0; j < manifold.getNumContacts(); ++j)
        {
            btManifoldPoint& point = manifold.getContactPoint(j);
            btTransform aPose;
            btTransform bPose;
            // A point's indices name the compound children that touched, so the overlap is taken
            // between those two boxes and not between whole bodies. Pairs with a sphere keep their
            // own normal.
            const btCollisionShape* aShape = PartShape(a, point.m_index0, aPose);
            const btCollisionShape* bShape = PartShape(b, point.m_index1, bPose);
            if (aShape == nullptr || bShape == nullptr || aShape->getShapeType() != BOX_SHAPE_PROXYTYPE ||
                bShape->getShapeType() != BOX_SHAPE_PROXYTYPE)
                continue;
            btVector3 normal;
            btScalar overlap = 0;
            if (!LeastPlaneOverlap(static_cast<const btBoxShape&>(*aShape), aPose,
                                   static_cast<const btBoxShape&>(*bShape), bPose, normal, overlap))
                continue;
            // Bullet's distance is negative inside, hence the sign. The point on b stays put and
            // the one on a is placed to match, so positions, normal and depth agree.
            point.m_normalWorldOnB = normal;
            point.m_distance1 = -overlap;
            point.m_positionWorldOnA = point.m_positionWorldOnB - normal * overlap;
            // The manifold outlives the step and is refreshed from its local points, so the local
            // point must follow the world point or the next refresh would work from the old depth.
            point.m_localPointA = a->getWorldTransform().invXform(point.m_positionWorldOnA);
        }
    }
};
} // namespace

struct PhysicsWorld::Impl
{
    struct BodyRecord;

    // One registered collider. The built fields describe the library object as it stands, the
    // synced fields what was last read from the component; SyncCollider compares against both to
    // skip needless work.
    struct ColliderRecord
    {
        Collider* collider = nullptr;
        std::uint64_t serial = 0;
        // Raised on registering and again when a body above comes or goes, which makes the next
        // sync look for the owner anew.
        bool needsResolve = true;
        // The body it moves with (solid or trigger), or null for a static collider.
        BodyRecord* owner = nullptr;
        // Set while its shape is a child of that body's compound (solid colliders of a body).
        BodyRecord* parentBody = nullptr;
        // Place in the parent's children and compound, written by Rebuild; -1 before that and
        // after leaving.
        int childIndex = -1;
        // What was built, so a change can be noticed.
        bool builtTrigger = false;
        int builtLayer = 0;
        // A serial and not a pointer: serials are not reused, so a new body at a freed address
        // cannot pass for the old one. 0 means no owner.
        std::uint64_t builtOwnerSerial = 0;
        Collider::Shape builtShape;
        // World pose of a standalone object, or the pose relative to the body for a child.
        glm::vec3 builtPosition{0.0f};
        glm::quat builtRotation{1.0f, 0.0f, 0.0f, 0.0f};
        // What the last sync read: while all of it holds, the collider has neither moved nor changed.
        glm::mat4 syncedMatrix{0.0f};
        // Real for a child alone, whose place in the compound depends on both matrices; otherwise
        // kNoMatrix.
        glm::mat4 syncedBodyMatrix{0.0f};
        glm::vec3 syncedCenter{0.0f};
        Collider::Shape syncedLocalShape;
        // A trigger's broadphase box, wider than its shape; empty until first fitted.
        btVector3 fatMin{1, 1, 1};
        btVector3 fatMax{-1, -1, -1};
        // The object or the compound points at it without owning it, so it has to stay until both
        // have let go.
        std::unique_ptr<btCollisionShape> shape;
        // Static colliders and triggers are objects of their own.
        std::unique_ptr<btCollisionObject> object;
    };

    // One registered rigidbody. Rebuild replaces the compound and the Bullet body together when
    // the children or the kinematic flag change.
    struct BodyRecord
    {
        Rigidbody* rigidbody = nullptr;
        std::uint64_t serial = 0;
        bool needsRebuild = true;
        bool builtKinematic = false;
        // Tells a requested move from a teleport: PreStep raises it, SyncBody reads and clears it.
        bool moveRequested = false;
        // In serial order; a child's index in the compound is its place here.
        std::vector<ColliderRecord*> children;
        std::unique_ptr<btCompoundShape> compound;
        std::unique_ptr<btRigidBody> body;
        // Union of the children's layers: children on layers 1 and 3 give binary 1010. The
        // broadphase filter reads this.
        LayerMask layerBits = 0;
        // The transform's pose at the last exchange. A difference at the next sync means the
        // object was moved since.
        glm::vec3 lastPosition{0.0f};
        glm::quat lastRotation{1.0f, 0.0f, 0.0f, 0.0f};
    };

    // Lower serial first, so a pair has one key whichever side the library lists first.
    struct PairKey
    {
        std::uint64_t low = 0;
        std::uint64_t high = 0;
        auto operator<=>(const PairKey&) const = default;
    };

    struct PairKeyHash
    {
        std::size_t operator()(const PairKey& key) const
        {
            // A plain xor would collide for small serials, as 1 ^ 2 and 5 ^ 6 are both 3;
            // multiplying low first spreads them.
            return std::hash<std::uint64_t>{}(key.low * 0x9E3779B97F4A7C15ull ^ key.high);
        }
    };

    // A solid pair touching after a step. Pairs live from step to step, so a step only looks up what it finds
    // instead of sorting and diffing every pair.
    struct PairState
    {
        // The step that last found it.
        std::uint64_t stamp = 0;
        // As seen by the collider with the lower serial.
        ContactPoint contact;
    };

    // One collider pair of a trigger broadphase pair: the parts' places in their objects.
    struct TriggerSlot
    {
        PairKey key;
        int partA = 0;
        int partB = 0;
        // The latest test's answer, while reported is what listeners were last told; a difference
        // between the two is the event to raise.
        bool touching = false;
        bool reported = false;
    };

    class TriggerAlgorithm;

    // A broadphase pair with a trigger on one side: lives exactly as long as the library keeps the pair.
    struct TriggerPair
    {
        TriggerAlgorithm* algorithm = nullptr;
        // Created since the last events; a touching pair that was reported under an earlier pair of the same
        // objects (a body rebuilt, say) carries on without a new enter.
        bool fresh = true;
        // Slots wait for the first test, as the algorithm is constructed without the two objects.
        // They hold for the pair's life, since a change of children gives the body a new Bullet
        // object and so new pairs.
        bool slotsBuilt = false;
        std::vector<TriggerSlot> slots;
    };

    // What the dispatcher runs for a trigger pair: the exact test, no contact manifold. Small enough for the
    // dispatcher's algorithm pool.
    class TriggerAlgorithm final : public btCollisionAlgorithm
    {
    public:
        // Opens its entry on construction and closes it on destruction, so triggerPairs follows
        // the library's pair cache with no bookkeeping elsewhere.
        TriggerAlgorithm(const btCollisionAlgorithmConstructionInfo& info, Impl& impl)
            : btCollisionAlgorithm(info), _impl(&impl), _index(impl.OpenTriggerPair(*this))
        {
        }
        ~TriggerAlgorithm() override { _impl->CloseTriggerPair(_index); }

        void processCollision(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                              const btDispatcherInfo&, btManifoldResult*) override
        {
            Test(a->getCollisionObject(), b->getCollisionObject());
        }
        void Test(const btCollisionObject* a, const btCollisionObject* b)
        {
            _impl->TestTriggerPair(_impl->triggerPairs[_index], a, b);
        }
        // 1 stands for the whole step: a trigger does not cut motion short.
        btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                       btManifoldResult*) override
        {
            return 1;
        }
        void getAllContactManifolds(btManifoldArray&) override {}

        void SetIndex(std::size_t index) { _index = index; }

    private:
        Impl* _impl;
        // An index and not a pointer, because the vector reallocates as pairs open.
        std::size_t _index;
    };

    // Hands trigger pairs of a step their own algorithm; everything else, and every query, goes the library's
    // way.
    struct Dispatcher final : btCollisionDispatcher
    {
        Impl* impl = nullptr;
        using btCollisionDispatcher::btCollisionDispatcher;
        btCollisionAlgorithm* findAlgorithm(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                                            btPersistentManifold* sharedManifold,
                                            ebtDispatcherQueryType queryType) override
        {
            // An overlap query asks under another query type and needs contact points reported,
            // which TriggerAlgorithm does not do, so it falls through to the library.
            if (queryType == BT_CONTACT_POINT_ALGORITHMS &&
                (IsTriggerObject(a->getCollisionObject()) || IsTriggerObject(b->getCollisionObject())))
            {
                btCollisionAlgorithmConstructionInfo info;
                info.m_dispatcher1 = this;
                void* memory = allocateCollisionAlgorithm(sizeof(TriggerAlgorithm));
                // Built in place in the dispatcher's pool; the library runs the destructor and
                // takes the memory back when the pair ends.
                return new (memory) TriggerAlgorithm(info, *impl);
            }
            return btCollisionDispatcher::findAlgorithm(a, b, sharedManifold, queryType);
        }

        // Trigger pairs, most pairs of a step, go straight to their exact test: the library's callback would
        // wrap both objects and set up a contact result that a trigger never fills.
        static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& base, const btDispatcherInfo& info)
        {
            const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
            const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
            // A new pair has no algorithm yet; the default callback then calls findAlgorithm,
            // which creates it, and runs the first test. Later steps take the shortcut below.
            if (pair.m_algorithm == nullptr || info.m_dispatchFunc != btDispatcherInfo::DISPATCH_DISCRETE ||
                !(IsTriggerObject(a) || IsTriggerObject(b)))
            {
                btCollisionDispatcher::defaultNearCallback(pair, base, info);
                return;
            }
            // The cast holds because findAlgorithm gives such pairs this type and an object keeps
            // its trigger state for life: SyncCollider makes a new object when the flag changes.
            if (base.needsCollision(a, b))
                static_cast<TriggerAlgorithm*>(pair.m_algorithm)->Test(a, b);
        }
    };

    // Declaration order is delivery order, since CollectEvents sorts by this value first: triggers
    // before collisions, and exits before enters within each.
    enum class eEventKind
    {
        TriggerExit,
        TriggerEnter,
        CollisionExit,
        CollisionEnter
    };

    struct PendingEvent
    {
        eEventKind kind;
        std::uint64_t receiverSerial;
        std::uint64_t otherSerial;
        Ref<Collider> receiver;
        Ref<Collider> other;
        ContactPoint contact;
    };

    // Pairs the layer table or the "one side is a body" rule rules out never reach the narrow phase.
    struct OverlapFilter : btOverlapFilterCallback
    {
        Impl* impl = nullptr;
        bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override
        {
            const auto* a = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
            const auto* b = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
            bool aHasBody = false;
            bool bHasBody = false;
            const LayerMask aLayers = impl->LayersOf(a, aHasBody);
            const LayerMask bLayers = impl->LayersOf(b, bHasBody);
            // Two sides without a body form no pair at all, so a trigger with no body reports
            // bodies but not static colliders.
            if (!aHasBody && !bHasBody)
                return false;
            // Coarse for a body, whose mask joins its children's layers. BuildTriggerSlots and
            // CollectContactEvents repeat the check per collider.
            return impl->settings.layers.AnyCollide(aLayers, bLayers);
        }
    };

    Impl(PhysicsWorld& owner, World& world, PhysicsSettings settings)
        : outer(owner), world(world), settings(std::move(settings)), dispatcher(&configuration),
          dynamics(&dispatcher, &broadphase, &solver, &configuration)
    {
        filter.impl = this;
        dispatcher.impl = this;
        dispatcher.setNearCallback(&Dispatcher::NearCallback);
        // Bullet leaves sphere-box pairs to its general convex solver, whose penetration search is most of a
        // step when big trigger spheres (weapon and AI ranges) hold whole hulls; the dedicated test is exact
        // for a sphere and a box.
        boxSphere.m_swapped = true;
        // Registered for both orders, as the library looks the algorithm up by the two shape types
        // in the order it meets them; the swapped one takes the box first.
        dispatcher.registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &sphereBox);
        dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, &boxSphere);
        dynamics.getPairCache()->setOverlapFilterCallback(&filter);
        dynamics.setGravity(ToBt(this->settings.gravity));
    }

    ~Impl()
    {
        // Clearing the back pointers lets components outlive this object: a collider disabled
        // later finds no physics world and does nothing. Removing the objects also ends their
        // pairs, whose algorithms still write to triggerPairs.
        for (auto& [serial, body] : bodies)
        {
            if (body->body)
                dynamics.removeRigidBody(body->body.get());
            body->rigidbody->_physics = nullptr;
            body->rigidbody->_physicsSerial = 0;
        }
        for (auto& [serial, rec] : colliders)
        {
            if (rec->object)
                dynamics.removeCollisionObject(rec->object.get());
            rec->collider->_physics = nullptr;
            rec->collider->_physicsSerial = 0;
        }
        // The compounds in bodies point at shapes owned by colliders, so bodies go first.
        bodies.clear();
        colliders.clear();
    }

    // --- bookkeeping -------------------------------------------------------------------------------------

    LayerMask LayersOf(const btCollisionObject* object, bool& outHasBody) const
    {
        // A trigger riding on a body counts as having one through owner, though its own object is
        // static to Bullet.
        if (object->getUserIndex() == kStandaloneTag)
        {
            const auto* rec = static_cast<const ColliderRecord*>(object->getUserPointer());
            outHasBody = rec->owner != nullptr;
            return PhysicsLayers::MaskOf(rec->builtLayer);
        }
        if (object->getUserIndex() == kBodyTag)
        {
            outHasBody = true;
            return static_cast<const BodyRecord*>(object->getUserPointer())->layerBits;
        }
        outHasBody = false;
        return 0;
    }

    static bool IsTriggerObject(const btCollisionObject* object)
    {
        return object->getUserIndex() == kStandaloneTag &&
               static_cast<const ColliderRecord*>(object->getUserPointer())->builtTrigger;
    }

    ColliderRecord* ColliderAt(const btCollisionObject* object, int childIndex) const
    {
        if (object->getUserIndex() == kStandaloneTag)
            return static_cast<ColliderRecord*>(object->getUserPointer());
        if (object->getUserIndex() != kBodyTag)
            return nullptr;
        const auto* body = static_cast<const BodyRecord*>(object->getUserPointer());
        // The index matches children once Rebuild has run. Without a usable index, a sole child is
        // still a clear answer; a body with several yields null.
        if (childIndex >= 0 && static_cast<std::size_t>(childIndex) < body->children.size())
            return body->children[static_cast<std::size_t>(childIndex)];
        return body->children.size() == 1 ? body->children.front() : nullptr;
    }

    BodyRecord* FindOwner(const Collider& collider) const
    {
        // The nearest body registered here wins, starting at the collider's own object. Other
        // bodies are passed over, so a collider can belong to one farther up.
        for (const GameObject* object = &collider.gameObject(); object != nullptr; object = object->parent())
            if (auto* rigidbody = object->GetComponent<Rigidbody>(); rigidbody && rigidbody->_physics == &outer)
                return bodies.at(rigidbody->_physicsSerial).get();
        return nullptr;
    }

    void RemoveStandalone(ColliderRecord& rec)
    {
        if (!rec.object)
            return;
        // The world lets go first, which also closes the object's pairs; then the object goes
        // before the shape it points at.
        dynamics.removeCollisionObject(rec.object.get());
        rec.object.reset();
        rec.shape.reset();
    }

    void DetachChild(ColliderRecord& rec)
    {
        if (rec.parentBody == nullptr)
            return;
        auto& children = rec.parentBody->children;
        // The rest stay in serial order, but their childIndex is out of date until the rebuild
        // requested here.
        children.erase(std::remove(children.begin(), children.end(), &rec), children.end());
        rec.parentBody->needsRebuild = true;
        // The old compound still points at the shape until the body is rebuilt.
        retiredShapes.push_back(std::move(rec.shape));
        rec.parentBody = nullptr;
        rec.childIndex = -1;
    }

    void PurgePairs(std::uint64_t serial)
    {
        // No exit is raised for these pairs: QueuePair looks up both records, and one is about to
        // go.
        std::erase_if(pairs,
                      [serial](const auto& entry) { return entry.first.low == serial || entry.first.high == serial; });
    }

    // --- trigger pairs ---------------------------------------------------------------------------------------

    std::size_t OpenTriggerPair(TriggerAlgorithm& algorithm)
    {
        triggerPairs.push_back({&algorithm});
        return triggerPairs.size() - 1;
    }

    void CloseTriggerPair(std::size_t index)
    {
        // A pair that goes while touching leaves when the events are next drawn up, unless a new pair of
        // the same colliders takes it over by then.
        for (const TriggerSlot& slot : triggerPairs[index].slots)
            if (slot.reported)
                departedTriggers.push_back(slot.key);
        // The last entry fills the gap and its algorithm learns the new index: closing 0 of three
        // moves entry 2 to 0. Closing the last entry skips this, as it would be moved onto itself.
        if (index + 1 != triggerPairs.size())
        {
            triggerPairs[index] = std::move(triggerPairs.back());
            triggerPairs[index].algorithm->SetIndex(index);
        }
        triggerPairs.pop_back();
    }

    static int PartCount(const btCollisionObject* object)
    {
        // A body without solid colliders has zero parts, so its trigger pairs get no slots and
        // raise nothing.
        if (object->getUserIndex() == kBodyTag)
            return static_cast<int>(static_cast<const BodyRecord*>(object->getUserPointer())->children.size());
        return 1;
    }

    void BuildTriggerSlots(TriggerPair& pair, const btCollisionObject* a, const btCollisionObject* b)
    {
        pair.slotsBuilt = true;
        // One slot per eligible combination: a body with three solids against one trigger gives up
        // to three, and the trigger hears of them separately.
        for (int i = 0, aParts = PartCount(a); i < aParts; ++i)
            for (int j = 0, bParts = PartCount(b); j < bParts; ++j)
            {
                const ColliderRecord* first = ColliderAt(a, i);
                const ColliderRecord* second = ColliderAt(b, j);
                // The broadphase let the pair through on joined layers; here the layers of the two
                // single colliders decide.
                if (first == nullptr || second == nullptr || first == second ||
                    (first->owner == nullptr && second->owner == nullptr) ||
                    !settings.layers.Collide(first->builtLayer, second->builtLayer))
                    continue;
                TriggerSlot slot;
                slot.key = {std::min(first->serial, second->serial), std::max(first->serial, second->serial)};
                slot.partA = i;
                slot.partB = j;
                pair.slots.push_back(slot);
            }
    }

    void TestTriggerPair(TriggerPair& pair, const btCollisionObject* a, const btCollisionObject* b)
    {
        if (!pair.slotsBuilt)
            BuildTriggerSlots(pair, a, b);
        for (TriggerSlot& slot : pair.slots)
        {
            btTransform aPose;
            btTransform bPose;
            // The poses come from the library objects, so the answer holds for where the
            // simulation has them during the test. A part that cannot be found counts as not
            // touching.
            const btCollisionShape* aShape = PartShape(a, slot.partA, aPose);
            const btCollisionShape* bShape = PartShape(b, slot.partB, bPose);
            slot.touching = aShape != nullptr && bShape != nullptr && ShapesOverlap(*aShape, aPose, *bShape, bPose);
        }
    }

    // --- keeping the simulation in step with the components ------------------------------------------------

    void RelativePose(const ColliderRecord& rec, const BodyRecord& body, glm::vec3& outPosition,
                      glm::quat& outRotation) const
    {
        // Scale is left out because the shape carries it. Example: a body at (10, 0, 0) turned 90
        // degrees about y and a collider centre at (10, 0, 5) give the relative position (-5, 0,
        // 0).
        const Transform& bodyTransform = body.rigidbody->transform();
        const glm::quat inverse = glm::inverse(bodyTransform.rotation());
        outPosition = inverse * (rec.collider->worldCenter() - bodyTransform.position());
        outRotation = glm::normalize(inverse * rec.collider->worldRotation());
    }

    void SyncCollider(ColliderRecord& rec)
    {
        Collider& collider = *rec.collider;
        if (rec.needsResolve)
        {
            rec.owner = FindOwner(collider);
            rec.needsResolve = false;
        }
        const bool trigger = collider.isTrigger();
        const int layer = collider.layer();
        const std::uint64_t ownerSerial = rec.owner ? rec.owner->serial : 0;
        // Solids of a body join its compound and move as one rigid piece. Triggers keep an object
        // of their own even with an owner, so they can overlap without pushing.
        const bool asChild = rec.owner != nullptr && !trigger;
        // Most colliders keep still, or only ride on their body, from one step to the next; reading the
        // matrices settles that before the world shape and pose are worked out.
        const glm::mat4& matrix = collider.transform().localToWorldMatrix();
        const glm::mat4& bodyMatrix = asChild ? rec.owner->rigidbody->transform().localToWorldMatrix() : kNoMatrix;
        const Collider::Shape localShape = collider.localShape();
        // Besides equal readings, the collider must already be in the right form: a child of its
        // present owner, or an object of its own. A child that rides along sees both matrices
        // change and goes on to the pose check further down.
        if (rec.shape && trigger == rec.builtTrigger && layer == rec.builtLayer &&
            ownerSerial == rec.builtOwnerSerial && (asChild ? rec.parentBody == rec.owner : rec.object != nullptr) &&
            matrix == rec.syncedMatrix && bodyMatrix == rec.syncedBodyMatrix && collider.center() == rec.syncedCenter &&
            localShape == rec.syncedLocalShape)
            return;
        rec.syncedMatrix = matrix;
        rec.syncedBodyMatrix = bodyMatrix;
        rec.syncedCenter = collider.center();
        rec.syncedLocalShape = localShape;
        const Collider::Shape shape = collider.worldShape();
        // Changes that need a new library shape. A changed pose is not among them, since it can be
        // written to the existing object.
        const bool changed = !rec.shape || trigger != rec.builtTrigger || layer != rec.builtLayer ||
                             !(shape == rec.builtShape) || ownerSerial != rec.builtOwnerSerial;
        auto remember = [&]
        {
            rec.builtTrigger = trigger;
            rec.builtLayer = layer;
            rec.builtShape = shape;
            rec.builtOwnerSerial = ownerSerial;
        };

        if (asChild)
        {
            // The collider may have been static or a trigger until now; its own object has to
            // leave before it joins the compound.
            RemoveStandalone(rec);
            if (changed || rec.parentBody != rec.owner)
            {
                // Leaving parks the old shape and marks the old body for rebuild; the new body is
                // marked further down. Both can be the same body, as when the shape is resized.
                DetachChild(rec);
                rec.shape = MakeShape(shape);
                remember();
                rec.parentBody = rec.owner;
                auto& children = rec.owner->children;
                // Serial order makes the compound's layout depend on registration order and not on
                // which collider happened to join first.
                children.insert(std::upper_bound(children.begin(), children.end(), &rec,
                                                 [](const ColliderRecord* a, const ColliderRecord* b)
                                                 { return a->serial < b->serial; }),
                                &rec);
                rec.owner->needsRebuild = true;
                // The relative pose is left to Rebuild, which runs in this same sync once the
                // colliders are done.
                return;
            }
            // A body due for rebuild works out its children's poses itself, and childIndex may not
            // match the old compound.
            if (rec.parentBody->needsRebuild || !rec.parentBody->compound)
                return;
            glm::vec3 position;
            glm::quat rotation;
            RelativePose(rec, *rec.parentBody, position, rotation);
            if (position != rec.builtPosition || rotation != rec.builtRotation)
            {
                rec.builtPosition = position;
                rec.builtRotation = rotation;
                rec.parentBody->compound->updateChildTransform(rec.childIndex, ToBt(position, rotation), true);
                dynamics.updateSingleAabb(rec.parentBody->body.get());
            }
            return;
        }

        DetachChild(rec);
        const glm::vec3 position = collider.worldCenter();
        const glm::quat rotation = collider.worldRotation();
        if (changed || !rec.object)
        {
            RemoveStandalone(rec);
            rec.shape = MakeShape(shape);
            remember();
            rec.object = std::make_unique<btCollisionObject>();
            rec.object->setCollisionShape(rec.shape.get());
            rec.object->setWorldTransform(ToBt(position, rotation));
            // Static for Bullet even when a trigger rides on a body, as its pose is written by
            // hand here. Without contact response a trigger is detected but does not push.
            rec.object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT |
                                          (trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
            // Bullet skips a pair in which both objects are inactive; staying awake keeps these
            // objects in the tests.
            rec.object->setActivationState(DISABLE_DEACTIVATION);
            rec.object->setUserIndex(kStandaloneTag);
            rec.object->setUserPointer(&rec);
            rec.builtPosition = position;
            rec.builtRotation = rotation;
            // Adding the object gives it a box of the shape's own size. The inverted values, 1
            // above -1, cannot contain a shape, so the first move goes on to fit a padded box.
            rec.fatMin = btVector3(1, 1, 1);
            rec.fatMax = btVector3(-1, -1, -1);
            // Comes last: adding may pair the object at once, and the overlap filter then reads
            // its tag, record, layer and owner.
            dynamics.addCollisionObject(rec.object.get());
            return;
        }
        if (position != rec.builtPosition || rotation != rec.builtRotation)
        {
            rec.builtPosition = position;
            rec.builtRotation = rotation;
            rec.object->setWorldTransform(ToBt(position, rotation));
            if (trigger)
                RefitTrigger(rec);
            else
                dynamics.updateSingleAabb(rec.object.get());
        }
    }

    // A moved trigger's broadphase box is refitted only once its shape leaves it.
    void RefitTrigger(ColliderRecord& rec)
    {
        btVector3 low;
        btVector3 high;
        rec.object->getCollisionShape()->getAabb(rec.object->getWorldTransform(), low, high);
        const bool inside = low.x() >= rec.fatMin.x() && low.y() >= rec.fatMin.y() && low.z() >= rec.fatMin.z() &&
                            high.x() <= rec.fatMax.x() && high.y() <= rec.fatMax.y() && high.z() <= rec.fatMax.z();
        if (inside)
            return;
        const btVector3 size = high - low;
        // A sphere of radius 20 is 40 across and gets a pad of 4; at 0.1 units per step along one
        // axis it stays inside for about 40 steps.
        const btScalar pad = std::max(kFatMinimum, kFatShare * size[size.maxAxis()]);
        rec.fatMin = low - btVector3(pad, pad, pad);
        rec.fatMax = high + btVector3(pad, pad, pad);
        broadphase.setAabb(rec.object->getBroadphaseHandle(), rec.fatMin, rec.fatMax, &dispatcher);
    }

    btVector3 InertiaOf(const BodyRecord& body, btScalar mass) const
    {
        // Without children there is no shape to take inertia from, so a tenth of the mass per axis
        // is used: mass 5 gives 0.5. A value above zero lets torques turn the body, as Bullet
        // reads zero as unturnable.
        btVector3 inertia(0, 0, 0);
        if (body.children.empty())
            inertia.setValue(0.1f * mass, 0.1f * mass, 0.1f * mass);
        else
            body.compound->calculateLocalInertia(mass, inertia);
        return inertia;
    }

    void ApplyProperties(BodyRecord& body)
    {
        Rigidbody& rigidbody = *body.rigidbody;
        btRigidBody& b = *body.body;
        if (!body.builtKinematic)
        {
            b.setMassProps(rigidbody._mass, InertiaOf(body, rigidbody._mass));
            b.updateInertiaTensor();
        }
        // Rebuild calls this after addRigidBody, which hands the world's gravity to a body whose
        // flag is not set. The flag also keeps later world-wide gravity changes away, so clearing
        // it needs the current gravity set by hand.
        if (rigidbody._useGravity)
        {
            b.setFlags(b.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
            b.setGravity(dynamics.getGravity());
        }
        else
        {
            b.setFlags(b.getFlags() | BT_DISABLE_WORLD_GRAVITY);
            b.setGravity(btVector3(0, 0, 0));
        }
        const eRigidbodyConstraints c = rigidbody._constraints;
        auto axis = [c](eRigidbodyConstraints flag) { return HasAll(c, flag) ? btScalar(0) : btScalar(1); };
        // A factor of 0 blocks the solver along that axis: FreezePositionY alone gives (1, 0, 1),
        // which is also what MovesFreelyUpAndDown reads.
        b.setLinearFactor(btVector3(axis(eRigidbodyConstraints::FreezePositionX),
                                    axis(eRigidbodyConstraints::FreezePositionY),
                                    axis(eRigidbodyConstraints::FreezePositionZ)));
        b.setAngularFactor(btVector3(axis(eRigidbodyConstraints::FreezeRotationX),
                                     axis(eRigidbodyConstraints::FreezeRotationY),
                                     axis(eRigidbodyConstraints::FreezeRotationZ)));
        rigidbody._propertiesChanged = false;
    }

    void Rebuild(BodyRecord& body)
    {
        Rigidbody& rigidbody = *body.rigidbody;
        // The old body leaves the world and dies before its compound is replaced, since it points
        // at it. Its library pairs end too, but events are keyed by serial, so colliders that
        // still touch afterwards carry on without an exit and a new enter.
        if (body.body)
            dynamics.removeRigidBody(body.body.get());
        body.body.reset();
        body.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(body.children.size()));
        body.layerBits = 0;
        for (std::size_t i = 0; i < body.children.size(); ++i)
        {
            ColliderRecord& child = *body.children[i];
            child.childIndex = static_cast<int>(i);
            RelativePose(child, body, child.builtPosition, child.builtRotation);
            // The child's shape is borrowed, not owned, which is why a detached shape waits in
            // retiredShapes.
            body.compound->addChildShape(ToBt(child.builtPosition, child.builtRotation), child.shape.get());
            body.layerBits |= PhysicsLayers::MaskOf(child.builtLayer);
        }

        body.builtKinematic = rigidbody._isKinematic;
        // Bullet expects zero mass for bodies the solver must not move; the flag set below then
        // tells kinematic from static.
        const btScalar mass = body.builtKinematic ? 0 : rigidbody._mass;
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, body.compound.get(),
                                                      body.builtKinematic ? btVector3(0, 0, 0) : InertiaOf(body, mass));
        // PreStep applies drag to the component's velocity, so the library must not damp a second
        // time.
        info.m_linearDamping = 0;
        info.m_angularDamping = 0;
        body.body = std::make_unique<btRigidBody>(info);
        const Transform& transform = rigidbody.transform();
        body.lastPosition = transform.position();
        body.lastRotation = transform.rotation();
        const btTransform pose = ToBt(body.lastPosition, body.lastRotation);
        body.body->setWorldTransform(pose);
        body.body->setInterpolationWorldTransform(pose);
        // A zero mass marks the body static, which would keep the solver from deriving a kinematic velocity.
        if (body.builtKinematic)
            body.body->setCollisionFlags((body.body->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                                         btCollisionObject::CF_KINEMATIC_OBJECT);
        // Ships at rest must keep receiving forces, and projectiles their trigger tests.
        body.body->setActivationState(DISABLE_DEACTIVATION);
        body.body->setUserIndex(kBodyTag);
        // Tag, record and layerBits must be in place before addRigidBody, which may pair the body
        // at once and ask the filter.
        body.body->setUserPointer(&body);
        dynamics.addRigidBody(body.body.get());
        ApplyProperties(body);
        if (!body.builtKinematic)
        {
            // The new Bullet body starts at rest; the component holds the velocity, so motion
            // continues across a rebuild.
            body.body->setLinearVelocity(ToBt(rigidbody._velocity));
            body.body->setAngularVelocity(ToBt(rigidbody._angularVelocity));
        }
        body.needsRebuild = false;
        body.moveRequested = false;
    }

    void SyncBody(BodyRecord& body)
    {
        if (body.rigidbody->_isKinematic != body.builtKinematic)
            body.needsRebuild = true;
        if (body.needsRebuild)
        {
            Rebuild(body);
            return;
        }
        const Transform& transform = body.rigidbody->transform();
        const glm::vec3 position = transform.position();
        const glm::quat rotation = transform.rotation();
        // PostStep stores the pose it wrote, so a difference here comes from a move request or
        // from another change to the transform.
        if (position != body.lastPosition || rotation != body.lastRotation)
        {
            body.lastPosition = position;
            body.lastRotation = rotation;
            const btTransform pose = ToBt(position, rotation);
            body.body->setWorldTransform(pose);
            // A kinematic move keeps its previous pose so the solver derives the velocity from the motion;
            // anything else is a teleport.
            if (!(body.moveRequested && body.builtKinematic))
                body.body->setInterpolationWorldTransform(pose);
            dynamics.updateSingleAabb(body.body.get());
        }
        // Cleared even when the pose was unchanged, or an old request would make a later teleport
        // look like smooth motion.
        body.moveRequested = false;
    }

    // Structure and poses: run before every step and every query.
    void Sync()
    {
        // Colliders go first because they mark bodies for rebuild; the bodies then build compounds
        // from finished children. Once those exist, no compound points at the retired shapes and
        // they can be freed.
        for (auto& [serial, rec] : colliders)
            SyncCollider(*rec);
        for (auto& [serial, body] : bodies)
            SyncBody(*body);
        retiredShapes.clear();
        structureChanged = false;
    }

    void PreStep(float dt)
    {
        // Moves are written to the transforms first, so triggers below the body follow in the same step.
        for (auto& [serial, body] : bodies)
        {
            Rigidbody& rigidbody = *body->rigidbody;
            if (!rigidbody._movePosition && !rigidbody._moveRotation)
                continue;
            Transform& transform = rigidbody.transform();
            // A request for one half leaves the other as it is: moving to a position alone keeps
            // the current rotation.
            transform.SetPositionAndRotation(rigidbody._movePosition.value_or(transform.position()),
                                             rigidbody._moveRotation.value_or(transform.rotation()));
            rigidbody._movePosition.reset();
            rigidbody._moveRotation.reset();
            body->moveRequested = true;
        }
        Sync();
        for (auto& [serial, body] : bodies)
        {
            Rigidbody& rigidbody = *body->rigidbody;
            btRigidBody& b = *body->body;
            // Property changes wait until here; a body rebuilt in the sync has already taken them
            // and cleared the flag.
            if (rigidbody._propertiesChanged)
                ApplyProperties(*body);
            if (!body->builtKinematic)
            {
                const glm::vec3 linearFactor = ToGlm(b.getLinearFactor());
                const glm::vec3 angularFactor = ToGlm(b.getAngularFactor());
                // Drag 2 at a step of 0.02 keeps 0.96 of the speed. The floor at 0 keeps strong
                // drag from reversing it: drag 60 would give -0.2. The factor drops speed along
                // frozen axes.
                rigidbody._velocity *= std::max(0.0f, 1.0f - rigidbody._drag * dt) * linearFactor;
                rigidbody._angularVelocity *= std::max(0.0f, 1.0f - rigidbody._angularDrag * dt) * angularFactor;
                b.setLinearVelocity(ToBt(rigidbody._velocity));
                b.setAngularVelocity(ToBt(rigidbody._angularVelocity));
                b.applyCentralForce(ToBt(rigidbody._force));
                b.applyTorque(ToBt(rigidbody._torque));
                // Comes after the velocity write, because an impulse changes Bullet's velocity
                // directly and an earlier one would be overwritten.
                if (rigidbody._angularImpulse != glm::vec3(0.0f))
                    b.applyTorqueImpulse(ToBt(rigidbody._angularImpulse));
            }
            // Cleared for kinematic bodies too, so forces gathered while kinematic do not burst
            // out when the body turns dynamic.
            rigidbody._force = rigidbody._torque = rigidbody._angularImpulse = glm::vec3(0.0f);
        }
    }

    void PostStep()
    {
        for (auto& [serial, body] : bodies)
        {
            Rigidbody& rigidbody = *body->rigidbody;
            const btRigidBody& b = *body->body;
            const btTransform& pose = b.getWorldTransform();
            const glm::vec3 position = ToGlm(pose.getOrigin());
            const glm::quat rotation = ToGlm(pose.getRotation());
            // A kinematic body's transform is the source of its pose, so nothing is written back
            // for it.
            if (!body->builtKinematic)
            {
                Transform& transform = rigidbody.transform();
                transform.SetPositionAndRotation(position, rotation);
                // Remember what the transform reports, so only a change by the game reads as a teleport.
                body->lastPosition = transform.position();
                body->lastRotation = transform.rotation();
            }
            // Read for both kinds: a kinematic body reports the velocity derived from its motion,
            // a dynamic one what the solver left.
            rigidbody._velocity = ToGlm(b.getLinearVelocity());
            rigidbody._angularVelocity = ToGlm(b.getAngularVelocity());
        }
    }

    // --- events --------------------------------------------------------------------------------------------

    void QueuePair(std::vector<PendingEvent>& events, eEventKind kind, const PairKey& key, const ContactPoint& contact)
    {
        Collider* low = colliders.at(key.low)->collider;
        Collider* high = colliders.at(key.high)->collider;
        ContactPoint flipped = contact;
        // The normal is stored as the lower serial sees it. The higher one gets the opposite, so
        // both receive a normal pointing toward themselves.
        flipped.normal = -contact.normal;
        events.push_back({kind, key.low, key.high, Ref<Collider>(low), Ref<Collider>(high), contact});
        events.push_back({kind, key.high, key.low, Ref<Collider>(high), Ref<Collider>(low), flipped});
    }

    bool IsRegistered(const PairKey& key) const { return colliders.contains(key.low) && colliders.contains(key.high); }

    // Trigger enters and exits, from the exact tests the step ran on its broadphase pairs.
    void CollectTriggerEvents(std::vector<PendingEvent>& events)
    {
        for (TriggerPair& pair : triggerPairs)
        {
            for (TriggerSlot& slot : pair.slots)
            {
                // Example: a body is rebuilt inside a range. Its old pair closed while reported
                // and left the key in departedTriggers; the new pair touches, takes the key and
                // counts as reported, so no event is raised. If it no longer touches, the key
                // stays behind and becomes an exit below.
                bool reported = slot.reported;
                if (pair.fresh && slot.touching)
                    if (auto it = std::find(departedTriggers.begin(), departedTriggers.end(), slot.key);
                        it != departedTriggers.end())
                    {
                        departedTriggers.erase(it);
                        reported = true;
                    }
                if (slot.touching != reported)
                    QueuePair(events, slot.touching ? eEventKind::TriggerEnter : eEventKind::TriggerExit, slot.key,
                              ContactPoint{});
                // CloseTriggerPair reads this too, to tell whether a vanished pair still owes an
                // exit.
                slot.reported = slot.touching;
            }
            pair.fresh = false;
        }
        // A collider that went away takes its pairs with it, without an exit.
        for (const PairKey& key : departedTriggers)
            if (IsRegistered(key))
                QueuePair(events, eEventKind::TriggerExit, key, ContactPoint{});
        departedTriggers.clear();
    }

    // Solid begins and ends from the contact manifolds (trigger pairs have none); a pair with several points
    // begins with the first the manifolds list.
    void CollectContactEvents(std::vector<PendingEvent>& events)
    {
        // Marks the pairs found now. The first value is 1, so a new PairState, with stamp 0,
        // cannot look already seen.
        const std::uint64_t stamp = ++pairStamp;
        const int manifoldCount = dispatcher.getNumManifolds();
        for (int i = 0; i < manifoldCount; ++i)
        {
            const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(i);
            // A manifold's points nearly always share one pair; only the first of them counts.
            std::optional<PairKey> lastOfManifold;
            for (int j = 0; j < manifold->getNumContacts(); ++j)
            {
                const btManifoldPoint& point = manifold->getContactPoint(j);
                // A gap of 0.005 still counts as contact, one of 0.02 does not.
                if (point.getDistance() > kContactOffset)
                    continue;
                ColliderRecord* a = ColliderAt(manifold->getBody0(), point.m_index0);
                ColliderRecord* b = ColliderAt(manifold->getBody1(), point.m_index1);
                if (a == nullptr || b == nullptr || a == b || (a->owner == nullptr && b->owner == nullptr) ||
                    !settings.layers.Collide(a->builtLayer, b->builtLayer))
                    continue;
                const bool aLow = a->serial < b->serial;
                const PairKey key{aLow ? a->serial : b->serial, aLow ? b->serial : a->serial};
                if (lastOfManifold == key)
                    continue;
                lastOfManifold = key;
                // isNew means the pair was not touching last step, since ended pairs are erased
                // below. An old pair keeps its entry and has its stamp and contact refreshed.
                auto [it, isNew] = pairs.try_emplace(key);
                PairState& state = it->second;
                // Another manifold already found the pair this step; its first point stands.
                if (state.stamp == stamp)
                    continue;
                state.stamp = stamp;
                // Bullet's normal points from body 1 toward body 0.
                const glm::vec3 normalTowardA = ToGlm(point.m_normalWorldOnB);
                state.contact.point = ToGlm((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f);
                state.contact.normal = aLow ? normalTowardA : -normalTowardA;
                state.contact.separation = point.getDistance();
                if (isNew)
                    QueuePair(events, eEventKind::CollisionEnter, key, state.contact);
            }
        }
        // An entry without this step's stamp has come apart. The loop goes on from the iterator
        // erase returns, as the erased one is no longer valid.
        for (auto it = pairs.begin(); it != pairs.end();)
        {
            if (it->second.stamp == stamp)
            {
                ++it;
                continue;
            }
            QueuePair(events, eEventKind::CollisionExit, it->first, ContactPoint{});
            it = pairs.erase(it);
        }
    }

    // This step's enters and exits against the last step's, in the order they are raised.
    std::vector<PendingEvent> CollectEvents()
    {
        std::vector<PendingEvent> events;
        CollectTriggerEvents(events);
        CollectContactEvents(events);
        // The pair table is unordered, so exits come out in hash order; sorting by kind and
        // serials makes delivery follow registration order instead.
        std::stable_sort(events.begin(), events.end(),
                         [](const PendingEvent& x, const PendingEvent& y) {
                             return std::tie(x.kind, x.receiverSerial, x.otherSerial) <
                                    std::tie(y.kind, y.receiverSerial, y.otherSerial);
                         });
        return events;
    }

    void Dispatch(const std::vector<PendingEvent>& events)
    {
        for (const PendingEvent& event : events)
        {
            // Handles, not pointers: a handler may have destroyed or disabled either side.
            Collider* receiver = event.receiver.Get();
            Collider* other = event.other.Get();
            // The receiver must still be live, while the other side only has to exist, so an exit
            // still arrives if an earlier handler disabled the other.
            if (receiver == nullptr || other == nullptr || !IsLive(*receiver))
                continue;
            switch (event.kind)
            {
            case eEventKind::TriggerEnter:
                DebugEx::RunGuarded([&] { receiver->_triggerEnterEvent.Raise(*other); });
                break;
            case eEventKind::TriggerExit:
                DebugEx::RunGuarded([&] { receiver->_triggerExitEvent.Raise(*other); });
                break;
            case eEventKind::CollisionEnter:
            case eEventKind::CollisionExit:
            {
                const bool enter = event.kind == eEventKind::CollisionEnter;
                const Collision collision{receiver, other, other->attachedRigidbody(), event.contact};
                DebugEx::RunGuarded(
                    [&] { (enter ? receiver->_collisionEnterEvent : receiver->_collisionExitEvent).Raise(collision); });
                // The handlers just run may have disabled or destroyed the collider, so it is
                // asked again before its body is told.
                if (!IsLive(*receiver))
                    break;
                if (Rigidbody* body = receiver->attachedRigidbody(); body != nullptr && IsLive(*body))
                    DebugEx::RunGuarded(
                        [&] { (enter ? body->_collisionEnterEvent : body->_collisionExitEvent).Raise(collision); });
                break;
            }
            }
        }
    }

    // --- queries -------------------------------------------------------------------------------------------

    bool Accepts(const ColliderRecord& rec, LayerMask mask, eQueryTriggers triggers) const
    {
        // Layer 3 is bit value 8, so mask 12 accepts it and mask 4 does not.
        return (PhysicsLayers::MaskOf(rec.builtLayer) & mask) != 0 &&
               (triggers == eQueryTriggers::Include || !rec.builtTrigger);
    }

    bool ProxyAccepts(const btBroadphaseProxy* proxy, LayerMask mask) const
    {
        bool hasBody = false;
        // A first cut by object: a body passes when one of its colliders is on the mask. Accepts
        // then judges the single collider that was hit.
        return (LayersOf(static_cast<const btCollisionObject*>(proxy->m_clientObject), hasBody) & mask) != 0;
    }

    void PrepareQuery()
    {
        SF_ASSERT(!stepping);
        // Covers colliders and bodies that came or went. A transform that merely moved does not
        // raise the flag; SyncTransforms or the next step brings it in.
        if (structureChanged)
            Sync();
        if (aabbsStale)
        {
            // The step makes its boxes before it moves the bodies, so they trail the final poses
            // until refreshed here. Once per step is enough, hence the flag.
            dynamics.updateAabbs();
            aabbsStale = false;
        }
    }

    std::vector<Collider*> Overlap(btCollisionShape& shape, const btTransform& pose, LayerMask mask,
                                   eQueryTriggers triggers)
    {
        PrepareQuery();
        btCollisionObject probe;
        probe.setCollisionShape(&shape);
        probe.setWorldTransform(pose);

        struct Callback : btCollisionWorld::ContactResultCallback
        {
            const Impl* impl;
            const btCollisionObject* probe;
            LayerMask mask;
            eQueryTriggers triggers;
            // Keyed by serial: a collider touched at several points is listed once, and the result
            // comes in registration order.
            std::map<std::uint64_t, Collider*> found;

            bool needsCollision(btBroadphaseProxy* proxy) const override { return impl->ProxyAccepts(proxy, mask); }
            btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* wrap0, int, int index0,
                                     const btCollisionObjectWrapper* wrap1, int, int index1) override
            {
                // The test also reports points that are close but apart; those have a positive
                // distance.
                if (point.getDistance() > 0)
                    return 0;
                // The library may put the probe on either side; the other side is the hit, and the
                // child index must come from that side too.
                const bool probeFirst = wrap0->getCollisionObject() == probe;
                const ColliderRecord* rec =
                    impl->ColliderAt(probeFirst ? wrap1->getCollisionObject() : wrap0->getCollisionObject(),
                                     probeFirst ? index1 : index0);
                if (rec != nullptr && impl->Accepts(*rec, mask, triggers))
                    found.emplace(rec->serial, rec->collider);
                return 0;
            }
        } callback;
        callback.impl = this;
        callback.probe = &probe;
        callback.mask = mask;
        callback.triggers = triggers;
        dynamics.contactTest(&probe, callback);

        std::vector<Collider*> result;
        result.reserve(callback.found.size());
        for (const auto& [serial, collider] : callback.found)
            result.push_back(collider);
        return result;
    }

    std::vector<RaycastHit> Ray(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, LayerMask mask,
                                eQueryTriggers triggers, bool all)
    {
        const float length = glm::length(direction);
        // Written as negated comparisons so that NaN fails too and gives an empty result.
        if (!(length > 1e-6f) || !(maxDistance > 0.0f))
            return {};
        PrepareQuery();
        const btVector3 from = ToBt(origin);
        // The direction's length is divided out: (0, 0, 2) with maxDistance 10 ends 10 units away.
        // A hit fraction of 0.25 then means a distance of 2.5.
        const btVector3 to = ToBt(origin + direction / length * maxDistance);

        struct Hit
        {
            const ColliderRecord* rec;
            btScalar fraction;
            btVector3 normal;
        };
        struct Callback : btCollisionWorld::RayResultCallback
        {
            const Impl* impl;
            LayerMask mask;
            eQueryTriggers triggers;
            bool all;
            std::vector<Hit> hits;

            bool needsCollision(btBroadphaseProxy* proxy) const override { return impl->ProxyAccepts(proxy, mask); }
            btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override
            {
                // For a compound, Bullet puts the child's index in m_triangleIndex; without such
                // info, -1 lets ColliderAt fall back.
                const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
                const ColliderRecord* rec = impl->ColliderAt(result.m_collisionObject, child);
                // Returning the fraction unchanged leaves an unwanted hit without effect, so what
                // lies behind it is still found.
                if (rec == nullptr || !impl->Accepts(*rec, mask, triggers))
                    return m_closestHitFraction;
                const btVector3 normal = normalInWorldSpace ? result.m_hitNormalLocal
                                                            : result.m_collisionObject->getWorldTransform().getBasis() *
                                                                  result.m_hitNormalLocal;
                m_collisionObject = result.m_collisionObject;
                if (!all)
                {
                    // In closest mode the newest hit replaces the former and shortens the ray, so
                    // one entry remains at the end. Otherwise the fraction stays at its start
                    // value and nothing is cut off.
                    hits.clear();
                    m_closestHitFraction = result.m_hitFraction;
                }
                hits.push_back({rec, result.m_hitFraction, normal});
                return m_closestHitFraction;
            }
        } callback;
        callback.impl = this;
        callback.mask = mask;
        callback.triggers = triggers;
        callback.all = all;
        dynamics.rayTest(from, to, callback);

        // Hits at equal distance are ordered by serial, so their order does not depend on how the
        // tree was walked.
        std::stable_sort(callback.hits.begin(), callback.hits.end(),
                         [](const Hit& a, const Hit& b)
                         { return std::tie(a.fraction, a.rec->serial) < std::tie(b.fraction, b.rec->serial); });
        std::vector<RaycastHit> hits;
        for (const Hit& hit : callback.hits)
        {
            RaycastHit out;
            out.collider = hit.rec->collider;
            out.distance = static_cast<float>(hit.fraction) * maxDistance;
            out.point = ToGlm(from.lerp(to, hit.fraction));
            out.normal = ToGlm(hit.normal.normalized());
            hits.push_back(out);
        }
        return hits;
    }

    PhysicsWorld& outer;
    World& world;
    PhysicsSettings settings;

    // Before the dispatcher: its pairs' algorithms write here until the last of them goes.
    std::vector<TriggerPair> triggerPairs;
    // Trigger pairs that were touching when their broadphase pair went.
    std::vector<PairKey> departedTriggers;

    // Order matters from here to dynamics: the world keeps pointers to the dispatcher, broadphase
    // and solver, and members are destroyed in reverse.
    btDefaultCollisionConfiguration configuration;
    btSphereBoxCollisionAlgorithm::CreateFunc sphereBox;
    btSphereBoxCollisionAlgorithm::CreateFunc boxSphere;
    Dispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    DynamicsWorld dynamics;
    OverlapFilter filter;

    // Ordered by serial, so a sync visits components in registration order. The unique_ptr keeps a
    // record's address fixed, which userPointer and the links between records rely on.
    std::map<std::uint64_t, std::unique_ptr<ColliderRecord>> colliders;
    std::map<std::uint64_t, std::unique_ptr<BodyRecord>> bodies;
    std::vector<std::unique_ptr<btCollisionShape>> retiredShapes;
    std::unordered_map<PairKey, PairState, PairKeyHash> pairs;
    std::uint64_t pairStamp = 0;
    // Shared by colliders and bodies and counted up, not reused. It starts at 1 because 0 means
    // unregistered or without an owner.
    std::uint64_t nextSerial = 1;
    std::uint64_t stepCount = 0;
    double libraryStepSeconds = 0.0;
    bool stepping = false;
    bool aabbsStale = false;
    // A collider or body came or went since the last sync, so a query must sync before it looks.
    bool structureChanged = false;
};

PhysicsWorld::PhysicsWorld(World& world, PhysicsSettings settings)
    : _impl(std::make_unique<Impl>(*this, world, std::move(settings)))
{
    // Colliders find this object through the service when they are enabled, so it must be in place
    // before them.
    world.SetService<PhysicsWorld>(this);
    world.SetService<LayerNames>(const_cast<PhysicsLayers*>(&layers()));
    _fixedStep = world.AddFixedStepSystem([this](float deltaTime) { Step(deltaTime); });
}

PhysicsWorld::~PhysicsWorld()
{
    // A dead connection means the world went first; then there is no service slot left to clear.
    if (_fixedStep.connected() && _impl->world.service<PhysicsWorld>() == this)
    {
        // Reached only while the slot still holds this object, so a physics world installed later
        // keeps its services.
        _impl->world.SetService<PhysicsWorld>(nullptr);
        _impl->world.SetService<LayerNames>(nullptr);
    }
    _fixedStep.Disconnect();
}

World& PhysicsWorld::world() const
{
    return _impl->world;
}
const PhysicsLayers& PhysicsWorld::layers() const
{
    return _impl->settings.layers;
}
glm::vec3 PhysicsWorld::gravity() const
{
    return ToGlm(_impl->dynamics.getGravity());
}
std::uint64_t PhysicsWorld::stepCount() const
{
    return _impl->stepCount;
}
double PhysicsWorld::libraryStepSeconds() const
{
    return _impl->libraryStepSeconds;
}

void PhysicsWorld::SetGravity(const glm::vec3& gravity)
{
    _impl->settings.gravity = gravity;
    // Also updates every body that falls under the world's gravity.
    _impl->dynamics.setGravity(ToBt(gravity));
}

void PhysicsWorld::Step(float deltaTime)
{
    Impl& impl = *_impl;
    if (impl.stepping)
    {
        DebugEx::LogError("General", "a physics step was asked for from inside a physics step; refused");
        return;
    }
    // Zero, negative and NaN steps are dropped before requests are touched, so pending moves and
    // forces wait for the next real step.
    if (!(deltaTime > 0.0f))
        return;
    impl.stepping = true;
    impl.PreStep(deltaTime);
    const auto libraryStart = std::chrono::steady_clock::now();
    // Zero substeps makes Bullet take one step of exactly deltaTime instead of cutting time into
    // fixed slices of its own.
    impl.dynamics.stepSimulation(deltaTime, 0);
    impl.libraryStepSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - libraryStart).count();
    impl.PostStep();
    ++impl.stepCount;
    impl.aabbsStale = true;
    std::vector<Impl::PendingEvent> events = impl.CollectEvents();
    // Lowered before the handlers run, as they may enable, disable or query colliders, which
    // requires that no step is under way. The events are a list of their own, so such changes do
    // not disturb the loop.
    impl.stepping = false;
    impl.Dispatch(events);
}

void PhysicsWorld::SyncTransforms()
{
    SF_ASSERT(!_impl->stepping);
    _impl->Sync();
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius, LayerMask mask,
                                                   eQueryTriggers triggers)
{
    // A zero or negative radius turns into a tiny sphere, so the query works much like a point
    // test.
    btSphereShape shape(std::max(radius, kMinimumExtent));
    return _impl->Overlap(shape, ToBt(center, glm::quat(1, 0, 0, 0)), mask, triggers);
}

std::vector<Collider*> PhysicsWorld::OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                                const glm::quat& rotation, LayerMask mask, eQueryTriggers triggers)
{
    // The kind stays at its default, Box. Negative half extents turn positive, and MakeShape
    // raises zeros to its minimum.
    Collider::Shape box;
    box.halfExtents = glm::abs(halfExtents);
    std::unique_ptr<btCollisionShape> shape = MakeShape(box);
    return _impl->Overlap(*shape, ToBt(center, rotation), mask, triggers);
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                                LayerMask mask, eQueryTriggers triggers)
{
    std::vector<RaycastHit> hits = _impl->Ray(origin, direction, maxDistance, mask, triggers, false);
    if (hits.empty())
        return std::nullopt;
    return hits.front();
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                                                 LayerMask mask, eQueryTriggers triggers)
{
    return _impl->Ray(origin, direction, maxDistance, mask, triggers, true);
}

void PhysicsWorld::Register(Collider& collider)
{
    SF_ASSERT(!_impl->stepping);
    // Only a record is made here. The library object follows at the next sync, so changes made in
    // between cost no extra rebuild.
    auto rec = std::make_unique<Impl::ColliderRecord>();
    rec->collider = &collider;
    rec->serial = _impl->nextSerial++;
    collider._physics = this;
    collider._physicsSerial = rec->serial;
    _impl->colliders.emplace(rec->serial, std::move(rec));
    _impl->structureChanged = true;
}

void PhysicsWorld::Unregister(Collider& collider)
{
    SF_ASSERT(!_impl->stepping);
    // An unregistered collider has serial 0, which no record uses, so the search finds nothing.
    auto it = _impl->colliders.find(collider._physicsSerial);
    if (it != _impl->colliders.end())
    {
        Impl::ColliderRecord& rec = *it->second;
        // A standalone object is removed or a child leaves its compound; the call that does not
        // apply returns at once. Solid pairs are purged, and trigger pairs are dropped later when
        // IsRegistered fails, so a vanished collider raises no exits.
        _impl->RemoveStandalone(rec);
        _impl->DetachChild(rec);
        _impl->PurgePairs(rec.serial);
        _impl->colliders.erase(it);
        _impl->structureChanged = true;
    }
    collider._physics = nullptr;
    collider._physicsSerial = 0;
}

void PhysicsWorld::Register(Rigidbody& body)
{
    SF_ASSERT(!_impl->stepping);
    auto rec = std::make_unique<Impl::BodyRecord>();
    rec->rigidbody = &body;
    rec->serial = _impl->nextSerial++;
    body._physics = this;
    body._physicsSerial = rec->serial;
    _impl->bodies.emplace(rec->serial, std::move(rec));
    _impl->structureChanged = true;
    // Colliders below it now move with it.
    std::vector<Collider*> below;
    // The new body may sit between a collider and its former owner, so those already registered
    // here look for their owner again. The others do so on registering.
    body.gameObject().GetComponentsInChildren(below, true);
    for (Collider* collider : below)
        if (collider->_physics == this)
            _impl->colliders.at(collider->_physicsSerial)->needsResolve = true;
}

void PhysicsWorld::Unregister(Rigidbody& body)
{
    SF_ASSERT(!_impl->stepping);
    auto it = _impl->bodies.find(body._physicsSerial);
    if (it != _impl->bodies.end())
    {
        Impl::BodyRecord* rec = it->second.get();
        if (rec->body)
            _impl->dynamics.removeRigidBody(rec->body.get());
        // The whole map is searched, because triggers are linked by owner alone and do not appear
        // in the body's children. Links are cut before the record goes, as LayersOf and the next
        // sync would read them.
        for (auto& [serial, collider] : _impl->colliders)
        {
            if (collider->owner != rec && collider->parentBody != rec)
                continue;
            collider->owner = nullptr;
            collider->parentBody = nullptr;
            collider->childIndex = -1;
            // The next sync may find another body farther up, or make the collider static.
            collider->needsResolve = true;
        }
        _impl->bodies.erase(it);
        _impl->structureChanged = true;
    }
    body._physics = nullptr;
    body._physicsSerial = 0;
}

} // namespace sf
