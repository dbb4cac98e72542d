#pragma once
// The tween kinds: a value by getter and setter, an object's position, scale and rotation, punches,
// shakes and jumps, and waiting for a tween from a task. Each is added to the world's TweenManager and
// plays at once; `durationOrSpeed` is a duration unless the tween is made speed-based.

#include "engine/core/Task.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <functional>

namespace sf
{

class Transform;
class World;

// From the value the getter answers when the tween starts, to `to`.
TweenPtr TweenTo(World& world, std::function<float()> get, std::function<void(float)> set, float to,
                 float durationOrSpeed);
TweenPtr TweenTo(World& world, std::function<glm::vec2()> get, std::function<void(glm::vec2)> set, glm::vec2 to,
                 float durationOrSpeed);
TweenPtr TweenTo(World& world, std::function<glm::vec3()> get, std::function<void(glm::vec3)> set, glm::vec3 to,
                 float durationOrSpeed);
TweenPtr TweenTo(World& world, std::function<glm::vec4()> get, std::function<void(glm::vec4)> set, glm::vec4 to,
                 float durationOrSpeed);
// A plain number from `from` to `to`, reported on every step.
TweenPtr TweenValue(World& world, float from, float to, float durationOrSpeed, std::function<void(float)> onValue);

// Transform tweens target the object: they die quietly with it.
TweenPtr TweenPosition(Transform& transform, glm::vec3 to, float durationOrSpeed);
TweenPtr TweenLocalPosition(Transform& transform, glm::vec3 to, float durationOrSpeed);
TweenPtr TweenLocalScale(Transform& transform, glm::vec3 to, float durationOrSpeed);
TweenPtr TweenLocalRotation(Transform& transform, glm::quat to, float durationOrSpeed);

// Shakes around where it starts and settles back there: `punch` is the first swing, `vibrato` the number
// of swings, `elasticity` (0..1) how far each swing goes back past the start.
TweenPtr PunchLocalPosition(Transform& transform, glm::vec3 punch, float duration, int vibrato = 10,
                            float elasticity = 1.0f);
TweenPtr PunchLocalScale(Transform& transform, glm::vec3 punch, float duration, int vibrato = 10,
                         float elasticity = 1.0f);
// The share of the punch shown at progress `t` (0..1) of a punch: `vibrato` half-swings that decay to
// nothing, each going back past the start by `elasticity` of its size. 0 at the end.
float PunchCurve(float t, int vibrato, float elasticity);
// Random jolts of up to `strength` units, fading out, `vibrato` per second; back at the start at the end.
TweenPtr ShakeLocalPosition(Transform& transform, glm::vec3 strength, float duration, int vibrato = 10);
// Moves to `to` in `jumps` hops of `power` units high (along +y of the parent space).
TweenPtr JumpLocalPosition(Transform& transform, glm::vec3 to, float power, int jumps, float duration);

SequencePtr CreateSequence(World& world);

// Resumes when the tween has completed or been killed.
ConditionAwaiter WaitForCompletion(TweenPtr tween);
// The same as a task, for WaitAll.
Task<> AwaitTween(TweenPtr tween);

} // namespace sf
