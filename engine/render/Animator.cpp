/*
 * Stores named animation parameters and swings objects at a pace drawn from them. Each frame an
 * oscillator reads the animator's speed and, when one is named, a float parameter, advances its
 * own phase by the result and sets a rotation relative to the pose it had in Awake.
 */
#include "engine/render/Animator.h"

#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

#include <cmath>

namespace sf
{

void Animator::RegisterType(TypeBuilder<Animator>& type)
{
    type.Field("speed", &Animator::_speed, "pace of every animated part; 0 freezes the model")
        .Method("SetBoolTrue", &Animator::SetBoolTrue)
        .Method("SetBoolFalse", &Animator::SetBoolFalse);
}

float Animator::GetFloat(const std::string& name, float fallback) const
{
    const auto found = _floats.find(name);
    return found == _floats.end() ? fallback : found->second;
}

bool Animator::GetBool(const std::string& name) const
{
    const auto found = _bools.find(name);
    return found != _bools.end() && found->second;
}

void AnimatorOscillator::RegisterType(TypeBuilder<AnimatorOscillator>& type)
{
    type.Field("animator", &AnimatorOscillator::_animator,
               "whose parameter sets the pace; the nearest above when unset")
        .Field("parameter", &AnimatorOscillator::_parameter, "float parameter scaling the pace; none swings steadily")
        .Field("axis", &AnimatorOscillator::_axis, "local axis of the swing")
        .Field("amplitude", &AnimatorOscillator::_amplitude, "degrees either side of the rest pose")
        .Field("frequency", &AnimatorOscillator::_frequency, "swings per second at a parameter of 1");
}

void AnimatorOscillator::Awake()
{
    if (!_animator)
        _animator = gameObject().GetComponentInParent<Animator>();
    // Update builds each pose from this rotation rather than from the current one, so swings don't
    // add up into drift.
    _restRotation = transform().localRotation();
}

void AnimatorOscillator::Update()
{
    const Animator* animator = _animator.Get();
    float pace = _frequency;
    if (animator != nullptr)
    {
        pace *= animator->speed();
        // The fallback of 1 lets the part swing at its own frequency until the parameter is set.
        // With frequency 2, speed 0.5 and a parameter of 3, the pace is 3 swings per second.
        if (!_parameter.empty())
            pace *= animator->GetFloat(_parameter, 1.0f);
    }
    constexpr float kTwoPi = 6.2831853f;
    // Adding up the phase keeps the motion continuous when the pace changes, and fmod stops it
    // growing and losing float precision.
    _phase = std::fmod(_phase + pace * world().time().deltaTime * kTwoPi, kTwoPi);
    const glm::vec3 axis = math::SafeNormalize(_axis);
    if (axis == glm::vec3(0.0f))
        return;
    const float angle = glm::radians(_amplitude) * std::sin(_phase);
    transform().SetLocalRotation(_restRotation * glm::angleAxis(angle, axis));
}

} // namespace sf
