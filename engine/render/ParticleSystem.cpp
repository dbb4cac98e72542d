/*
 * Simulates one particle effect on the CPU and turns its live particles into camera-facing
 * sprites. RegisterType checks and stores the authored fields, Awake notes whether the world is
 * drawn and may call Play, and each Update runs Simulate. Simulate ages, removes and moves the
 * particles before it emits new ones through Emit and EmitOne, and it raises the stop event when a
 * finished system has run empty. Every random choice comes from one stream held by random(), so
 * the number and order of draws decide how an effect looks. Gather only reads this state, so
 * drawing does not change the simulation.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/RenderFieldReaders.h"

#include <fmt/format.h>
#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

namespace sf
{
namespace
{

// A frame long enough to hold this many cycles of a looping system is caught up only this far.
constexpr int kMaxCyclesPerStep = 64;

// A number, or [min, max] with min <= max, each at least `least`.
ParticleSystem::Range ReadRange(const Json& value, LoadContext& ctx, float least)
{
    // A plain 2 becomes {2, 2}, so EmitOne can treat fixed and ranged values alike.
    if (value.is_number())
    {
        const float number = render_fields::ReadAtLeast(value, ctx, least);
        return {number, number};
    }
    // The size is checked first because the reads below index elements 0 and 1.
    if (!value.is_array() || value.size() != 2)
        ctx.Fail("expected a number or [min, max]");
    const ParticleSystem::Range range{render_fields::ReadAtLeast(value[0], ctx, least),
                                      render_fields::ReadAtLeast(value[1], ctx, least)};
    // Equal ends pass. ReadAtLeast has already refused NaN and infinity, so this compares finite
    // numbers.
    if (range.min > range.max)
        ctx.Fail(fmt::format("[min, max] needs min <= max, found [{}, {}]", range.min, range.max));
    return range;
}

// A sprite is a square and cannot stretch along one axis, so the largest axis decides: a scale of
// (1, -3, 2) gives 3. The absolute values keep a mirrored object from giving a negative size.
float Scale(const glm::vec3& scale)
{
    return std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
}

} // namespace

// Fields without limits bind straight to their member; the rest go through a lambda that fails the
// load on a bad value, so the simulation can rely on these ranges without checking them again.
void ParticleSystem::RegisterType(TypeBuilder<ParticleSystem>& type)
{
    using P = ParticleSystem;
    type.Inherits<Renderer>()
        .Field(
            "duration",
            [](P& p, const Json& v, LoadContext& ctx) { p._duration = render_fields::ReadPositive(v, ctx); },
            "seconds of one cycle of emission; a system that does not loop stops emitting after it")
        .Field("looping", &P::_looping, "true emits cycle after cycle until stopped")
        .Field("playOnAwake", &P::_playOnAwake, "true plays as soon as the object is created")
        .Field(
            "maxParticles",
            [](P& p, const Json& v, LoadContext& ctx)
            {
                FieldCodec<int>::Read(p._maxParticles, v, ctx);
                if (p._maxParticles < 1)
                    ctx.Fail(fmt::format("must be 1 or more, found {}", p._maxParticles));
            },
            "no more particles live at once")
        .Field(
            "emissionRate",
            [](P& p, const Json& v, LoadContext& ctx) { p._emissionRate = render_fields::ReadAtLeast(v, ctx, 0); },
            "particles per second while emitting")
        .Field(
            "bursts",
            [](P& p, const Json& v, LoadContext& ctx)
            {
                if (!v.is_array())
                    ctx.Fail("bursts are a list of {\"time\": seconds, \"count\": particles}");
                // The list is emptied first, so reading the field again replaces the bursts
                // instead of adding to them.
                p._bursts.clear();
                for (const Json& node : v)
                {
                    // The order of tests matters: the keys are looked up only once the node is
                    // known to be an object that has both. A size of exactly 2 then rules out
                    // misspelt or extra keys.
                    if (!node.is_object() || node.size() != 2 || !node.contains("time") || !node.contains("count") ||
                        !node["count"].is_number_integer() || node["count"].get<int>() < 0)
                        ctx.Fail("a burst is {\"time\": seconds, \"count\": particles}");
                    const Burst burst{render_fields::ReadAtLeast(node["time"], ctx, 0), node["count"].get<int>()};
                    // Simulate walks the list with one index and stops at the first burst not yet
                    // due, so a burst out of order would hold back those behind it. Equal times
                    // are allowed.
                    if (!p._bursts.empty() && burst.time < p._bursts.back().time)
                        ctx.Fail("bursts are in order of time");
                    p._bursts.push_back(burst);
                }
            },
            "particles emitted at once at times into each cycle (before its end)")
        .Field(
            "startLifetime",
            [](P& p, const Json& v, LoadContext& ctx) { p._startLifetime = ReadRange(v, ctx, 0.001f); },
            "seconds a particle lives: a number or [min, max]")
        .Field(
            "startSpeed", [](P& p, const Json& v, LoadContext& ctx) { p._startSpeed = ReadRange(v, ctx, 0); },
            "units per second at birth: a number or [min, max]")
        .Field(
            "startSize", [](P& p, const Json& v, LoadContext& ctx) { p._startSize = ReadRange(v, ctx, 0); },
            "side of the square at birth: a number or [min, max]")
        .Field(
            "startColor",
            [](P& p, const Json& v, LoadContext& ctx) { p._startColor = render_fields::ReadColor<4>(v, ctx); },
            "[r, g, b, a] at birth")
        .Field(
            "colorOverLifetime",
            [](P& p, const Json& v, LoadContext& ctx) { p._colorOverLifetime = ColorGradient::Read(v, ctx); },
            "a gradient over the particle's life (0 birth, 1 death) multiplying the start colour")
        .Field(
            "sizeOverLifetime",
            [](P& p, const Json& v, LoadContext& ctx)
            {
                // ReadRange is not used here because min and max mean birth and death: [1, 0], a
                // particle that shrinks away, is valid although it falls.
                if (!v.is_array() || v.size() != 2)
                    ctx.Fail("expected [at birth, at death]");
                p._sizeOverLifetime = {render_fields::ReadAtLeast(v[0], ctx, 0),
                                       render_fields::ReadAtLeast(v[1], ctx, 0)};
            },
            "[at birth, at death]: the start size is multiplied by a blend of the two")
        .Field("gravity", &P::_gravity, "[x, y, z] acceleration in world space; [0, 2, 0] lifts smoke")
        .Field(
            "drag", [](P& p, const Json& v, LoadContext& ctx) { p._drag = render_fields::ReadAtLeast(v, ctx, 0); },
            "share of its speed a particle loses per second")
        .Field(
            "shape",
            [](P& p, const Json& v, LoadContext& ctx) {
                // ReadName returns the position in this list as the enum value, so the names must
                // stay in the order of eParticleShape.
                p._shape = render_fields::ReadName<eParticleShape>(v, ctx, {"Cone", "Sphere"});
            },
            "\"Cone\" (up the object's +y) or \"Sphere\" (every way)")
        .Field(
            "angle",
            [](P& p, const Json& v, LoadContext& ctx)
            {
                p._angle = render_fields::ReadAtLeast(v, ctx, 0);
                // At 180 degrees the cone opens into every direction, so a larger angle would have
                // no meaning.
                if (p._angle > 180.0f)
                    ctx.Fail(fmt::format("a cone's angle goes from 0 to 180 degrees, found {}", p._angle));
            },
            "the cone's half angle in degrees")
        .Field(
            "radius", [](P& p, const Json& v, LoadContext& ctx) { p._radius = render_fields::ReadAtLeast(v, ctx, 0); },
            "the cone's base or the sphere's radius particles start within")
        .Field(
            "simulationSpace",
            [](P& p, const Json& v, LoadContext& ctx) {
                // Listed in the order of eSimulationSpace, as for the shape.
                p._simulationSpace = render_fields::ReadName<eSimulationSpace>(v, ctx, {"World", "Local"});
            },
            "\"World\" leaves particles behind a moving object, \"Local\" carries them along")
        .Field(
            "blend",
            [](P& p, const Json& v, LoadContext& ctx) {
                p._blend = render_fields::ReadName<eBlendMode>(v, ctx, {"Alpha", "Additive"});
            },
            "\"Alpha\" (smoke, spray) or \"Additive\" (fire, flashes)")
        .Field("randomSeed", &P::_randomSeed,
               "0 derives one from the game's seed (never drawing on it); another number fixes the look")
        .Method("Play", &P::Play)
        .Method("Stop", &P::Stop)
        .Method("StopAndClear", &P::StopAndClear);
}

namespace
{
// Kept per world, so a drawn and an undrawn world can run side by side.
struct UndrawnParticles
{
    bool isUndrawn = false;
};
} // namespace

// Call it before the world's particle systems awake: each copies the flag once in Awake, and a
// later call does not reach those already running.
void ParticleSystem::SetUndrawn(World& world)
{
    world.local<UndrawnParticles>().isUndrawn = true;
}

void ParticleSystem::Awake()
{
    _isDrawn = !world().local<UndrawnParticles>().isUndrawn;
    if (_playOnAwake)
        Play();
}

void ParticleSystem::Update()
{
    // Runs whether or not the system plays, so particles made by a direct Emit also age and die.
    Simulate(time().deltaTime);
}

namespace
{
// One round of a well-known 64-bit finaliser: nearby inputs give unrelated seeds.
std::uint64_t MixSeed(std::uint64_t x)
{
    // Unsigned arithmetic wraps on overflow, which the mixing relies on. Changing a constant or
    // shift changes the look of systems whose randomSeed is 0.
    x += 0x9e3779b97f4a7c15ull;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    return x ^ (x >> 31);
}
} // namespace

// Creates the generator on first use and keeps it for the component's life. A second Play carries
// on the same stream, so even with a fixed seed it does not repeat the first one.
Random& ParticleSystem::random()
{
    if (!_random)
    {
        // A negative seed wraps to a large unsigned number and is still a fixed seed; only 0 asks
        // for a derived one.
        std::uint64_t seed = static_cast<std::uint64_t>(_randomSeed);
        if (seed == 0)
        {
            // From the game's seed without drawing on it: effects come and go with the renderer and the
            // quality, and a battle must play the same with them or without. The frame, the path and the
            // place tell apart systems started together.
            const glm::vec3 at = transform().position();
            // Each part is XORed in and mixed before the next, so their order counts. Positions
            // are rounded to 1/64 of a unit: x = 1.5 gives 96.
            seed = Random::Of(world()).seed();
            for (const std::uint64_t part :
                 {static_cast<std::uint64_t>(world().time().frameCount), std::hash<std::string>{}(gameObject().Path()),
                  static_cast<std::uint64_t>(std::llround(at.x * 64.0f)),
                  static_cast<std::uint64_t>(std::llround(at.y * 64.0f)),
                  static_cast<std::uint64_t>(std::llround(at.z * 64.0f))})
                seed = MixSeed(seed ^ part);
        }
        _random.emplace(seed);
    }
    return *_random;
}

void ParticleSystem::Play()
{
    // Both flags are needed: a system that has stopped emitting but still has live particles is
    // playing too, and Play restarts it while the old particles live on.
    if (_isPlaying && _isEmitting)
        return;
    _time = 0.0f;
    // Drops the fraction left over from an earlier play, so each play starts owing nothing.
    _emitCarry = 0.0f;
    _nextBurst = 0;
    _isPlaying = true;
    _isEmitting = true;
    random(); // seeded at the play, so the order of plays, not of first emissions, fixes the draws
}

void ParticleSystem::Stop()
{
    // _isPlaying stays true on purpose: Simulate needs it to notice the last particle's death and
    // raise the stop event.
    _isEmitting = false;
}

void ParticleSystem::StopAndClear()
{
    _isEmitting = false;
    _particles.clear();
}

void ParticleSystem::Emit(int count)
{
    // Particles over the limit are dropped, not queued, and use no random numbers: with 1000
    // allowed and 990 alive, Emit(50) adds 10. A count of zero or less adds none.
    for (int i = 0; i < count && static_cast<int>(_particles.size()) < _maxParticles; ++i)
        EmitOne();
}

// Draws six values in a fixed order: lifetime, speed, size, around, spread, reach. Adding,
// removing or reordering a draw changes the particles that follow.
void ParticleSystem::EmitOne()
{
    Random& rng = random();
    Particle particle;
    particle.lifetime = rng.Range(_startLifetime.min, _startLifetime.max);
    const float speed = rng.Range(_startSpeed.min, _startSpeed.max);
    particle.startSize = rng.Range(_startSize.min, _startSize.max);
    particle.startColor = _startColor;

    // Every draw is made drawn or not, so the next particle's life comes out the same.
    const float around = rng.Value() * glm::two_pi<float>();
    // Spread picks the tilt of the direction and reach the distance from the centre.
    const float spread = rng.Value();
    const float reach = rng.Value();
    if (!_isDrawn)
    {
        // Undrawn particles need only age and lifetime, so position and velocity stay zero and the
        // size is left unscaled.
        _particles.push_back(particle);
        return;
    }
    glm::vec3 direction;
    glm::vec3 position;
    if (_shape == eParticleShape::Cone)
    {
        // Uniform over the cone's cap: cos(theta) evenly between cos(angle) and 1.
        const float cosTheta = 1.0f - spread * (1.0f - std::cos(glm::radians(_angle)));
        // Rounding can push the square just over 1; the clamp keeps the root from giving NaN.
        const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
        direction = {sinTheta * std::cos(around), cosTheta, sinTheta * std::sin(around)};
        // The square root spreads starts evenly over the disc's area: a reach of 0.25 lands at
        // half the radius. Sharing `around` with the direction makes particles lean away from the
        // centre.
        position = glm::vec3(std::cos(around), 0.0f, std::sin(around)) * (_radius * std::sqrt(reach));
    }
    else
    {
        // Equal slices of a sphere's height have equal area, so an even draw from -1 to 1 favours
        // no direction.
        const float z = spread * 2.0f - 1.0f;
        const float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
        direction = {ring * std::cos(around), z, ring * std::sin(around)};
        // The cube root fills the ball's volume evenly: a reach of 0.125 lands at half the radius.
        position = direction * (_radius * std::cbrt(reach));
    }
    particle.position = position;
    particle.velocity = direction * speed;
    if (_simulationSpace == eSimulationSpace::World)
    {
        // A scaled effect grows as a whole: where particles start, how fast they go and how big they are.
        const Transform& t = transform();
        // The 3x3 part leaves out the translation, so velocity is turned and scaled but not
        // shifted by the object's place.
        const glm::mat3 basis(t.localToWorldMatrix());
        particle.position = t.TransformPoint(position);
        particle.velocity = basis * particle.velocity;
        // World particles take the scale once, at birth. Local ones get it in Gather, so they
        // follow later changes of scale.
        particle.startSize *= Scale(t.lossyScale());
    }
    _particles.push_back(particle);
}

// Emission comes last, so a new particle keeps age 0 and its birth place until the next call.
void ParticleSystem::Simulate(float deltaTime)
{
    // A negative step counts as zero, so nothing ages or moves backwards.
    const float dt = std::max(0.0f, deltaTime);
    for (Particle& particle : _particles)
        particle.age += dt;
    // A particle whose age equals its lifetime goes too, which keeps age / lifetime below 1 for
    // the size and colour blends.
    std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });
    if (_isDrawn)
    {
        // Local particles hold their velocity in the object's space, so world gravity is turned
        // into that space each step to keep pointing the same way as the object rotates.
        const glm::vec3 gravity =
            _simulationSpace == eSimulationSpace::World ? _gravity : transform().InverseTransformDirection(_gravity);
        // A drag of 0.5 over 0.1 s keeps 0.95 of the speed. Without the clamp, a drag of 20 over
        // 0.1 s would give -1 and reverse the motion.
        const float keep = std::max(0.0f, 1.0f - _drag * dt);
        for (Particle& particle : _particles)
        {
            particle.velocity = (particle.velocity + gravity * dt) * keep;
            particle.position += particle.velocity * dt;
        }
    }

    if (_isPlaying && _isEmitting)
    {
        float start = _time;
        float end = _time + dt;
        // Each pass covers the part of the step inside one cycle. With a duration of 5, a time of
        // 4.5 and a step of 1, the first pass emits for 4.5 to 5, the second for 0 to 0.5, and
        // _time ends at 0.5.
        for (int cycle = 0;; ++cycle)
        {
            const float cycleEnd = std::min(end, _duration);
            // The end is exclusive: a burst exactly at cycleEnd waits for the next step, and one
            // at or after the duration never fires.
            while (_nextBurst < _bursts.size() && _bursts[_nextBurst].time < cycleEnd)
                Emit(_bursts[_nextBurst++].count);
            _emitCarry += _emissionRate * (cycleEnd - start);
            // At 10 per second a 0.25 s step owes 2.5: two are emitted and 0.5 is carried, so the
            // next such step emits three. Particles refused by the limit are not owed again.
            const auto owed = static_cast<int>(_emitCarry);
            _emitCarry -= static_cast<float>(owed);
            Emit(owed);
            if (end < _duration)
            {
                _time = end;
                break;
            }
            // The time rests at the duration, and the system counts as playing until its particles
            // are gone.
            if (!_looping)
            {
                _time = _duration;
                _isEmitting = false;
                break;
            }
            start = 0.0f;
            end -= _duration;
            _nextBurst = 0;
            // Bounds the loop after a very long step. With a duration of 0.5 and a step of 40.25
            // from time 0, 64 whole cycles use 32 s, the remaining 8.25 becomes 0.25, and the next
            // pass finishes.
            if (cycle + 1 >= kMaxCyclesPerStep)
                end = std::fmod(end, _duration);
        }
    }

    if (_isPlaying && !_isEmitting && _particles.empty())
    {
        // Cleared before the event, so a listener that calls Play starts a new play that is not
        // overwritten here.
        _isPlaying = false;
        _stoppedEvent.Raise();
    }
}

glm::vec3 ParticleSystem::WorldPosition(const Particle& particle) const
{
    return _simulationSpace == eSimulationSpace::World ? particle.position
                                                       : transform().TransformPoint(particle.position);
}

float ParticleSystem::CurrentSize(const Particle& particle) const
{
    // Loaded lifetimes are at least 0.001, so this does not divide by zero.
    const float life = particle.age / particle.lifetime;
    return particle.startSize * (_sizeOverLifetime.min + (_sizeOverLifetime.max - _sizeOverLifetime.min) * life);
}

glm::vec4 ParticleSystem::CurrentColor(const Particle& particle) const
{
    return particle.startColor * _colorOverLifetime.Evaluate(particle.age / particle.lifetime);
}

void ParticleSystem::Gather(DrawList& out) const
{
    // An empty system adds no batch.
    if (_particles.empty())
        return;
    const glm::vec4 tint = EffectiveColor();
    // World particles were scaled in EmitOne, so scaling them here would count it twice.
    const float scale = _simulationSpace == eSimulationSpace::Local ? Scale(transform().lossyScale()) : 1.0f;
    // The batch records where its sprites begin, so it must be added before they are pushed.
    out.particleSystems.push_back(EffectBatch{out.sprites.size(), _particles.size(), _blend});
    for (const Particle& particle : _particles)
        out.sprites.push_back(
            ParticleSprite{WorldPosition(particle), CurrentSize(particle) * scale, CurrentColor(particle) * tint});
}

} // namespace sf
