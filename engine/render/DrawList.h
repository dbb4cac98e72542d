#pragma once
// One frame's worth of what to draw, gathered from the world: the cameras in drawing order, the light,
// every visible mesh with its placement and colour, and the effects (particles, trails) as world-space points
// that the renderer turns to face each camera, and the sea with what touches it. Both renderers (and the tests) read
// the same list. What a render scope holds is a list of its own, drawn only by the scope's cameras.

#include <glm/glm.hpp>

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

namespace sf
{

struct Mesh;
class RenderTexture;

struct CameraView
{
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::vec4 clearColor{0.0f, 0.0f, 0.0f, 1.0f};
    int depth = 0;
    // Null: the screen.
    std::shared_ptr<RenderTexture> target;
};

struct LightSetup
{
    // With no light in the world lit meshes show their own colour: full ambient, no direct light.
    glm::vec3 direction{0.0f, 0.0f, 1.0f};
    glm::vec3 color{0.0f}; // colour × intensity
    glm::vec3 ambient{1.0f};
};

struct DrawItem
{
    std::shared_ptr<const Mesh> mesh;
    glm::mat4 model{1.0f};
    glm::vec4 color{1.0f};
    bool unlit = false;
};

enum class eBlendMode
{
    Alpha,
    Additive // glows: fire, flashes
};

// One particle: a camera-facing square of side `size`, its colour already tinted by its renderer.
struct ParticleSprite
{
    glm::vec3 position{0.0f};
    float size = 1.0f;
    glm::vec4 color{1.0f};
};

// One trail point, newest first along a strip.
struct TrailPoint
{
    glm::vec3 position{0.0f};
    float width = 1.0f;
    glm::vec4 color{1.0f};
};

// A run of `count` sprites or points from `first`: one particle system or one trail, drawn in one call.
struct EffectBatch
{
    std::size_t first = 0;
    std::size_t count = 0;
    eBlendMode blend = eBlendMode::Alpha;
};

// One wave train of the sea: (k·direction.x, k·direction.z, angular speed, amplitude), summed by the water
// shader and by WaterSurface::HeightAt alike.
using WaterWave = glm::vec4;

struct WaterSetup
{
    bool present = false;
    float level = 0.0f;
    float time = 0.0f; // seconds, for the waves and the foam's drift
    std::array<WaterWave, 3> waves{};
    glm::vec3 deepColor{0.0f};
    glm::vec3 shallowColor{0.0f};
    glm::vec3 foamColor{1.0f};
    glm::vec3 hazeColor{1.0f};
    float hazeStart = 0.0f; // metres from the camera; haze is full at hazeEnd
    float hazeEnd = 0.0f;
    float glint = 0.0f; // strength of the sun's highlight
};

// Where the sea meets an island or a hull: an ellipse on the sea with the water shallow and foaming by it.
struct WaterContactSetup
{
    glm::vec2 centre{0.0f};
    glm::vec2 axis{1.0f, 0.0f}; // unit direction of the ellipse's first radius on the sea
    glm::vec2 radius{1.0f};
    float shallowWidth = 0.0f;
    float foamWidth = 0.0f;
};

struct DrawList
{
    std::vector<CameraView> cameras; // lowest depth first; equal depths keep world order
    LightSetup light;
    std::vector<DrawItem> items;
    std::vector<ParticleSprite> sprites;
    std::vector<EffectBatch> particleSystems; // runs of `sprites`
    std::vector<TrailPoint> trailPoints;
    std::vector<EffectBatch> trails; // runs of `trailPoints`, each at least two points
    WaterSetup water;
    std::vector<WaterContactSetup> waterContacts;
    // One list per render scope met, each with its own cameras; a scope without a light has the world's.
    std::vector<DrawList> scopes;

    // Keeps the capacity, so a list reused each frame does not allocate.
    void Clear()
    {
        cameras.clear();
        light = LightSetup{};
        items.clear();
        sprites.clear();
        particleSystems.clear();
        trailPoints.clear();
        trails.clear();
        water = WaterSetup{};
        waterContacts.clear();
        scopes.clear();
    }
};

} // namespace sf
