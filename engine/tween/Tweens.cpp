/*
 * Builds the ready-made tweens: each function wraps a pair of lambdas in a Tweener and adds it to
 * the world's manager. The first lambda captures the start when the tween begins and returns the
 * distance covered, the second writes the value for a given progress, and a shared state object
 * carries the captured start from one to the other. Those that move a Transform also take its game
 * object as target, which protects the raw pointer they hold. Punches and shakes work from the raw
 * progress, the others from the eased one.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/TweenManager.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <random>

namespace sf
{
namespace
{

// The distance is what a speed is divided into: a move by (3, 4, 0) covers 5 units and takes 0.5 s
// at speed 10.
template <typename T> float Distance(const T& a, const T& b)
{
    if constexpr (std::is_same_v<T, float>)
        return std::abs(b - a);
    else
        return glm::length(b - a);
}

template <typename T>
TweenPtr MakeTo(World& world, std::function<T()> get, std::function<void(T)> set, T to, float durationOrSpeed)
{
    struct State
    {
        T from{};
        T to{};
    };
    auto state = std::make_shared<State>();
    state->to = to;
    auto tween = std::make_shared<Tweener>(
        durationOrSpeed,
        [state, get, to](const Tweener& self)
        {
            // Read when the tween starts, not when it is created, so changes made during the delay
            // are taken into account.
            state->from = get();
            // From 2 with `to` 5, a relative tween ends at 7 and an ordinary one at 5. The flag is
            // read here so that SetRelative can still be called on the returned tween.
            state->to = self.isRelative() ? state->from + to : to;
            return Distance(state->from, state->to);
        },
        [state, set](float eased, float) { set(state->from + (state->to - state->from) * eased); });
    // Adding only lists the tween. It starts in an update, which leaves the caller time to chain
    // its settings; without a manager, Of throws.
    return TweenManager::Of(world).Add(TweenPtr(tween));
}

TweenPtr OnTransform(Transform& transform, TweenPtr tween)
{
    // The lambdas hold a plain Transform pointer. The manager and Sequence::Drive check the target
    // before they play a tween, so the pointer is not followed once the game object has been
    // deleted.
    tween->SetTarget(&transform.gameObject());
    return tween;
}

// Counted per world, so that a world's shakes do not depend on what other worlds shook.
std::uint32_t NextShakeSeed(World& world)
{
    struct ShakeCounter
    {
        std::uint32_t count = 0x5EED;
    };
    // Incremented before it is returned: the first shake of a world gets 0x5EEE, the second
    // 0x5EEF, so the same order of creation gives the same seeds.
    return ++world.local<ShakeCounter>().count;
}

} // namespace

float PunchCurve(float t, int vibrato, float elasticity)
{
    // The sine is not exactly 0 at whole multiples of pi in float, so the end is returned as a
    // plain 0 and the punched value lands back on its start.
    if (t >= 1.0f)
        return 0.0f;
    // Counts half waves, at least one. With vibrato 4 and elasticity 0.5, t = 0.125 is the first
    // peak and gives 0.875; t = 0.375 is the first backward peak, where the decay of 0.625 is
    // halved to -0.3125.
    const float swings = static_cast<float>(std::max(1, vibrato));
    const float decay = 1.0f - t;
    const float wave = std::sin(t * swings * std::numbers::pi_v<float>);
    // Swings that go back past the start are scaled by the elasticity.
    return decay * (wave < 0.0f ? wave * std::clamp(elasticity, 0.0f, 1.0f) : wave);
}

TweenPtr TweenTo(World& world, std::function<float()> get, std::function<void(float)> set, float to,
                 float durationOrSpeed)
{
    return MakeTo<float>(world, std::move(get), std::move(set), to, durationOrSpeed);
}
TweenPtr TweenTo(World& world, std::function<glm::vec2()> get, std::function<void(glm::vec2)> set, glm::vec2 to,
                 float durationOrSpeed)
{
    return MakeTo<glm::vec2>(world, std::move(get), std::move(set), to, durationOrSpeed);
}
TweenPtr TweenTo(World& world, std::function<glm::vec3()> get, std::function<void(glm::vec3)> set, glm::vec3 to,
                 float durationOrSpeed)
{
    return MakeTo<glm::vec3>(world, std::move(get), std::move(set), to, durationOrSpeed);
}
TweenPtr TweenTo(World& world, std::function<glm::vec4()> get, std::function<void(glm::vec4)> set, glm::vec4 to,
                 float durationOrSpeed)
{
    return MakeTo<glm::vec4>(world, std::move(get), std::move(set), to, durationOrSpeed);
}

// Both ends are fixed at creation, so nothing is captured and SetRelative has no effect. The start
// function only supplies the distance for a speed-based tween. No target is set, so the tween is
// not tied to an object's life unless the caller sets one.
TweenPtr TweenValue(World& world, float from, float to, float durationOrSpeed, std::function<void(float)> onValue)
{
    auto tween = std::make_shared<Tweener>(
        durationOrSpeed, [from, to](const Tweener&) { return std::abs(to - from); },
        [from, to, onValue](float eased, float)
        {
            if (onValue)
                onValue(from + (to - from) * eased);
        });
    return TweenManager::Of(world).Add(TweenPtr(tween));
}

TweenPtr TweenPosition(Transform& transform, glm::vec3 to, float durationOrSpeed)
{
    Transform* t = &transform;
    // The std::function wrappers have the exact types of the vec3 overload of TweenTo.
    return OnTransform(transform, TweenTo(transform.gameObject().world(),
                                          std::function<glm::vec3()>([t] { return t->position(); }),
                                          std::function<void(glm::vec3)>([t](glm::vec3 v) { t->SetPosition(v); }), to,
                                          durationOrSpeed));
}

TweenPtr TweenLocalPosition(Transform& transform, glm::vec3 to, float durationOrSpeed)
{
    Transform* t = &transform;
    return OnTransform(transform, TweenTo(transform.gameObject().world(),
                                          std::function<glm::vec3()>([t] { return t->localPosition(); }),
                                          std::function<void(glm::vec3)>([t](glm::vec3 v) { t->SetLocalPosition(v); }),
                                          to, durationOrSpeed));
}

TweenPtr TweenLocalScale(Transform& transform, glm::vec3 to, float durationOrSpeed)
{
    Transform* t = &transform;
    return OnTransform(transform, TweenTo(transform.gameObject().world(),
                                          std::function<glm::vec3()>([t] { return t->localScale(); }),
                                          std::function<void(glm::vec3)>([t](glm::vec3 v) { t->SetLocalScale(v); }), to,
                                          durationOrSpeed));
}

TweenPtr TweenLocalRotation(Transform& transform, glm::quat to, float durationOrSpeed)
{
    Transform* t = &transform;
    // Identity until the start function stores the real rotation; glm takes w first.
    auto from = std::make_shared<glm::quat>(1.0f, 0.0f, 0.0f, 0.0f);
    auto tween = std::make_shared<Tweener>(
        durationOrSpeed,
        [t, from, to](const Tweener&)
        {
            *from = t->localRotation();
            // The distance is the angle between the two rotations in degrees, so a speed is in
            // degrees per second: a 90 degree turn at 45 lasts 2 s.
            return glm::degrees(glm::angle(glm::normalize(glm::inverse(*from) * to)));
        },
        [t, from, to](float eased, float) { t->SetLocalRotation(glm::slerp(*from, to, eased)); });
    return OnTransform(transform, TweenManager::Of(transform.gameObject().world()).Add(TweenPtr(tween)));
}

namespace
{
// Shared by the position and scale punches, with `scale` choosing which property is read and
// written. The value swings around the captured start and is back on it at the end.
TweenPtr Punch(Transform& transform, glm::vec3 punch, float duration, int vibrato, float elasticity, bool scale)
{
    Transform* t = &transform;
    auto start = std::make_shared<glm::vec3>(0.0f);
    auto tween = std::make_shared<Tweener>(
        duration,
        [t, start, scale](const Tweener&)
        {
            *start = scale ? t->localScale() : t->localPosition();
            // A punch ends where it began, so it covers no distance and needs a real duration:
            // made speed-based, it would last 0 s.
            return 0.0f;
        },
        [t, start, punch, vibrato, elasticity, scale](float, float raw)
        {
            // Uses the raw progress, so changing the ease does not alter the swings.
            const glm::vec3 value = *start + punch * PunchCurve(raw, vibrato, elasticity);
            if (scale)
                t->SetLocalScale(value);
            else
                t->SetLocalPosition(value);
        });
    tween->SetEase(eEase::Linear);
    return OnTransform(transform, TweenManager::Of(transform.gameObject().world()).Add(TweenPtr(tween)));
}
} // namespace

TweenPtr PunchLocalPosition(Transform& transform, glm::vec3 punch, float duration, int vibrato, float elasticity)
{
    return Punch(transform, punch, duration, vibrato, elasticity, false);
}

TweenPtr PunchLocalScale(Transform& transform, glm::vec3 punch, float duration, int vibrato, float elasticity)
{
    return Punch(transform, punch, duration, vibrato, elasticity, true);
}

TweenPtr ShakeLocalPosition(Transform& transform, glm::vec3 strength, float duration, int vibrato)
{
    Transform* t = &transform;
    // Drawn at creation, so the seed follows the order in which shakes are made, whatever their
    // delays.
    const std::uint32_t seed = NextShakeSeed(transform.gameObject().world());
    struct State
    {
        glm::vec3 start{0.0f};
        std::mt19937 random;
        glm::vec3 current{0.0f};
        glm::vec3 next{0.0f};
        // One before the first segment, so the first frame draws the point that segment 0 moves
        // to.
        int segment = -1;
    };
    auto state = std::make_shared<State>();
    state->random.seed(seed);
    // Vibrato is a count of points per second here: 10 over 0.5 s makes 5 segments. At least one
    // is kept, as the count is used as a divisor.
    const int segments = std::max(1, static_cast<int>(std::round(static_cast<float>(vibrato) * duration)));
    auto tween = std::make_shared<Tweener>(
        duration,
        [t, state](const Tweener&)
        {
            state->start = t->localPosition();
            return 0.0f;
        },
        [t, state, strength, segments](float, float raw)
        {
            // Puts the exact start back. It also keeps the segment index below the count, past
            // which the fade would turn negative.
            if (raw >= 1.0f)
            {
                t->SetLocalPosition(state->start);
                return;
            }
            // Moves between random points, each a jolt of fading strength.
            const float place = raw * static_cast<float>(segments);
            const int segment = static_cast<int>(place);
            std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
            // Catches up segment by segment after a long frame, so the number of random draws
            // depends on the progress reached and not on the frame rate.
            while (state->segment < segment)
            {
                ++state->segment;
                state->current = state->next;
                // With 5 segments the first point has strength 0.8 and the last 0, so the final
                // segment leads back to the start without a jump.
                const float fade = 1.0f - static_cast<float>(state->segment + 1) / static_cast<float>(segments);
                state->next =
                    glm::vec3(unit(state->random), unit(state->random), unit(state->random)) * strength * fade;
            }
            // The fraction of the way from the current point to the next: progress 0.5 over 5
            // segments is place 2.5, halfway through segment 2.
            const float f = place - static_cast<float>(segment);
            t->SetLocalPosition(state->start + state->current + (state->next - state->current) * f);
        });
    tween->SetEase(eEase::Linear);
    return OnTransform(transform, TweenManager::Of(transform.gameObject().world()).Add(TweenPtr(tween)));
}

TweenPtr JumpLocalPosition(Transform& transform, glm::vec3 to, float power, int jumps, float duration)
{
    Transform* t = &transform;
    struct State
    {
        glm::vec3 from{0.0f};
        glm::vec3 to{0.0f};
    };
    auto state = std::make_shared<State>();
    const int hops = std::max(1, jumps);
    auto tween = std::make_shared<Tweener>(
        duration,
        [t, state, to](const Tweener& self)
        {
            state->from = t->localPosition();
            state->to = self.isRelative() ? state->from + to : to;
            // The straight distance between the ends; the height of the hops does not count
            // towards a speed-based duration.
            return glm::length(state->to - state->from);
        },
        [t, state, power, hops](float eased, float raw)
        {
            glm::vec3 value = state->from + (state->to - state->from) * eased;
            // The hops follow raw progress and the travel follows the eased one, so another ease
            // changes the movement towards the goal but not the rhythm of the hops.
            const float hop = raw * static_cast<float>(hops);
            const float f = raw >= 1.0f ? 1.0f : hop - std::floor(hop);
            // The parabola is 0 at both ends of a hop and 1 in the middle. With power 2 and 2
            // hops, progress 0.25 is the top of the first hop and adds 2 to y.
            value.y += power * 4.0f * f * (1.0f - f);
            t->SetLocalPosition(value);
        });
    tween->SetEase(eEase::Linear);
    return OnTransform(transform, TweenManager::Of(transform.gameObject().world()).Add(TweenPtr(tween)));
}

SequencePtr CreateSequence(World& world)
{
    return TweenManager::Of(world).CreateSequence();
}

// Waits for the tween to become inactive, so a kill ends the wait just as completion does, and a
// null tween ends it at once. A paused or endless tween keeps it waiting, and a piece of a
// sequence stays active until it is killed, usually along with its sequence.
ConditionAwaiter WaitForCompletion(TweenPtr tween)
{
    return WaitUntil([tween = std::move(tween)] { return !tween || !tween->isActive(); });
}

// Wraps the wait in a Task for callers that need one. The tween is taken by value, so the
// coroutine holds its own reference.
Task<> AwaitTween(TweenPtr tween)
{
    co_await WaitForCompletion(std::move(tween));
}

} // namespace sf
