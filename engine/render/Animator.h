#pragma once
// A model's animation state: named float and bool parameters that game code sets ("MovementSpeed",
// "IsOpen") and animated parts read. The parts themselves are procedural; an authored clip player can
// read the same parameters later.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <map>
#include <string>

namespace sf
{

class Animator final : public Component
{
public:
    static void RegisterType(TypeBuilder<Animator>& type);

    void SetFloat(const std::string& name, float value) { _floats[name] = value; }
    // `fallback` for a parameter never set.
    float GetFloat(const std::string& name, float fallback = 0.0f) const;
    void SetBool(const std::string& name, bool value) { _bools[name] = value; }
    bool GetBool(const std::string& name) const;
    // For content bindings (a button that opens a chest lid).
    void SetBoolTrue(const std::string& name) { SetBool(name, true); }
    void SetBoolFalse(const std::string& name) { SetBool(name, false); }

    // Scales every animated part's pace; 0 freezes the model.
    float speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed; }

private:
    std::map<std::string, float> _floats;
    std::map<std::string, bool> _bools;
    float _speed = 1.0f;
};

// Swings its object to and fro about a local axis (sails fluttering, oars rowing, a flag waving), at a
// pace the animator's float parameter scales: with "MovementSpeed" the oars row faster as the ship speeds.
class AnimatorOscillator final : public Component
{
public:
    static void RegisterType(TypeBuilder<AnimatorOscillator>& type);

    float phase() const { return _phase; }

protected:
    void Awake() override;
    void Update() override;

private:
    Ref<Animator> _animator;
    std::string _parameter;
    glm::vec3 _axis{1.0f, 0.0f, 0.0f};
    float _amplitude = 10.0f;
    float _frequency = 1.0f;
    float _phase = 0.0f;
    glm::quat _restRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

} // namespace sf
