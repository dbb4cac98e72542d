#pragma once
// Simple particles: squares that face the camera, emitted at a rate and in bursts from a cone or a sphere,
// moved by their start speed, gravity and drag, coloured and sized over their life. Simulated on game time
// in each frame's Update from a seed derived from the game's, so a run with the same seed plays the same
// particles. In a world nothing draws (SetUndrawn) only each particle's age and life are kept: the draws and
// the stop come out the same, the motion is skipped.
//
// A system that does not loop stops emitting after `duration`; once its last particle has died it stops
// and raises `stoppedEvent`, once per play. Stop() ends the emission early the same way.

#include "engine/core/Event.h"
#include "engine/core/Random.h"
#include "engine/render/ColorGradient.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"

#include <glm/glm.hpp>

#include <optional>
#include <vector>

namespace sf
{

enum class eParticleShape
{
    Cone,  // from a disc of `radius`, within `angle` degrees of the object's up (+y)
    Sphere // from within a ball of `radius`, outward in every direction
};

enum class eSimulationSpace
{
    World, // particles stay where they were emitted when the object moves (smoke left behind)
    Local  // particles move with the object
};

class ParticleSystem final : public Renderer
{
public:
    struct Particle
    {
        glm::vec3 position{0.0f}; // in the simulation space
        glm::vec3 velocity{0.0f};
        glm::vec4 startColor{1.0f};
        float startSize = 1.0f;
        float age = 0.0f;
        float lifetime = 1.0f;
    };
    // A value drawn uniformly between min and max for each particle; content writes 2 or [1, 3].
    struct Range
    {
        float min = 0.0f;
        float max = 0.0f;
    };
    struct Burst
    {
        float time = 0.0f;
        int count = 0;
    };

    static void RegisterType(TypeBuilder<ParticleSystem>& type);

    // For a world no renderer ever draws, such as the simulator's: particles are counted, not moved.
    static void SetUndrawn(World& world);

    // Starts from time 0 (a playing system that still emits carries on).
    void Play();
    // Ends the emission; the system stops once the particles alive have died.
    void Stop();
    // Stops at once: removes every particle; `stoppedEvent` follows in the next update.
    void StopAndClear();
    void Clear() { _particles.clear(); }
    // Emits `count` particles now, whether or not the system plays.
    void Emit(int count);
    // Advances the system by `deltaTime` seconds; Update calls it with the frame's game time.
    void Simulate(float deltaTime);

    EventSink<> stoppedEvent() { return _stoppedEvent.sink(); }

    bool isPlaying() const { return _isPlaying; }
    bool isEmitting() const { return _isEmitting; }
    // Seconds into the current cycle.
    float playbackTime() const { return _time; }
    const std::vector<Particle>& particles() const { return _particles; }
    std::size_t particleCount() const { return _particles.size(); }

    float duration() const { return _duration; }
    bool looping() const { return _looping; }
    void SetLooping(bool looping) { _looping = looping; }
    float emissionRate() const { return _emissionRate; }
    void SetEmissionRate(float perSecond) { _emissionRate = perSecond; }
    eBlendMode blend() const { return _blend; }
    eSimulationSpace simulationSpace() const { return _simulationSpace; }

    // Where a particle is in the world, and its size and colour now (before the renderer's tint).
    glm::vec3 WorldPosition(const Particle& particle) const;
    float CurrentSize(const Particle& particle) const;
    glm::vec4 CurrentColor(const Particle& particle) const;

    // Adds the live particles to the frame's draw list as one batch, tinted by EffectiveColor().
    void Gather(DrawList& out) const;

protected:
    void Awake() override;
    void Update() override;

private:
    void EmitOne();
    Random& random();

    // Authored.
    float _duration = 5.0f;
    bool _looping = true;
    bool _playOnAwake = true;
    int _maxParticles = 1000;
    float _emissionRate = 10.0f;
    std::vector<Burst> _bursts; // in order of time
    Range _startLifetime{5.0f, 5.0f};
    Range _startSpeed{5.0f, 5.0f};
    Range _startSize{1.0f, 1.0f};
    glm::vec4 _startColor{1.0f};
    ColorGradient _colorOverLifetime;
    Range _sizeOverLifetime{1.0f, 1.0f}; // size multiplier at birth and at death
    glm::vec3 _gravity{0.0f};            // acceleration, world space
    float _drag = 0.0f;                  // share of speed lost per second
    eParticleShape _shape = eParticleShape::Cone;
    float _angle = 25.0f;
    float _radius = 0.0f;
    eSimulationSpace _simulationSpace = eSimulationSpace::World;
    eBlendMode _blend = eBlendMode::Alpha;
    int _randomSeed = 0; // 0: seeded from the game's random source at the first play

    // Running.
    std::vector<Particle> _particles;
    std::optional<Random> _random;
    float _time = 0.0f;
    float _emitCarry = 0.0f; // a fraction of a particle owed to the next frame
    std::size_t _nextBurst = 0;
    bool _isPlaying = false;
    bool _isEmitting = false;
    bool _isDrawn = true; // read from the world at Awake
    Event<> _stoppedEvent;
};

} // namespace sf
