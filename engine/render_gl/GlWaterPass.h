#pragma once
// Draws the sea after the opaque meshes: one grid centred under the camera, fine near it and coarse toward the
// horizon, lifted into waves by the vertex shader and shaded per facet, so the water keeps the low-poly look
// of everything on it. Shallows and foam come from the frame's water contacts.

#include "engine/render/DrawList.h"

#include <span>
#include <vector>

namespace sf
{

struct GlApi;
class GlShadowPass;

// Where a camera looks at a sea at `level`, on the sea's plane; under the camera when it looks above the
// horizon, and never more than a quarter of the grid's reach away.
glm::vec2 SeaLookPoint(const CameraView& camera, float level);

// Whether `contact`'s shallows or foam may show anywhere in the box of the sea from `boxMin` to `boxMax`
// (x, z); it may answer yes for a box the contact only nearly reaches, never no for one it reaches.
bool ContactReaches(const WaterContactSetup& contact, glm::vec2 boxMin, glm::vec2 boxMax);
// Whether any of the circles (x, z, radius) on the sea meets the box from `boxMin` to `boxMax`.
bool ShadowMayFall(std::span<const glm::vec3> footprints, glm::vec2 boxMin, glm::vec2 boxMax);

class GlWaterPass
{
public:
    // The most islands and hulls one frame's sea shows foam around; the nearest to the camera win.
    static constexpr int kMaxContacts = 32;

    // Throws std::runtime_error with the compiler's log.
    GlWaterPass(const GlApi& gl, bool gles);
    ~GlWaterPass();
    GlWaterPass(const GlWaterPass&) = delete;
    GlWaterPass& operator=(const GlWaterPass&) = delete;

    // Draws nothing when the list has no sea. `shadowFootprints` are circles on the sea (x, z, radius) outside
    // which no shadow falls; only the sea inside them asks the shadow map.
    void Draw(const DrawList& list, const CameraView& camera, const GlShadowPass& shadows,
              std::span<const glm::vec3> shadowFootprints);
    // Rebuilds the program for 0, 1 or 4 shadow map lookups per pixel, when that changes.
    void SetShadowTaps(int shadowTaps);
    // Rebuilds the grid with `side` vertices a side, when that changes: fewer for a driver that pays for each.
    void SetGridSide(int side);
    int gridSide() const { return _gridSide; }
    // Draw calls of the last sea drawn: one per chunk of the grid in view.
    int lastDrawCalls() const { return _lastDrawCalls; }

private:
    // A block of the grid's cells, drawn with its own list of contacts; `min` and `max` are metres from the
    // grid's centre.
    struct Chunk
    {
        std::size_t firstIndex = 0;
        int indexCount = 0;
        glm::vec2 min{0.0f};
        glm::vec2 max{0.0f};
    };

    // A built program and where its uniforms are.
    struct Program
    {
        unsigned int id = 0;
        int viewProjection = -1;
        int gridCentre = -1;
        int level = -1;
        int time = -1;
        int waves = -1;
        int cameraPosition = -1;
        int lightDirection = -1;
        int lightColor = -1;
        int ambient = -1;
        int deepColor = -1;
        int shallowColor = -1;
        int foamColor = -1;
        int hazeColor = -1;
        int haze = -1;
        int glint = -1;
        int contactCount = -1;
        int contactPlace = -1;
        int contactShape = -1;
        int lightViewProjection = -1;
        int shadowMap = -1;
        int shadowStrength = -1;
    };

    Program Link(int shadowTaps) const;
    void ReleaseGrid();

    const GlApi* _gl;
    bool _gles = false;
    int _shadowTaps = -1;
    int _gridSide = 0;
    std::vector<Chunk> _chunks;
    int _lastDrawCalls = 0;
    // Kept between frames so drawing the sea allocates nothing.
    std::vector<const WaterContactSetup*> _contacts;
    unsigned int _vertexArray = 0;
    unsigned int _vertexBuffer = 0;
    unsigned int _indexBuffer = 0;
    // The sea where shadows may fall, with the quality's map lookups, and the rest without any.
    Program _shaded;
    Program _unshaded;
};

} // namespace sf
