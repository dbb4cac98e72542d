#pragma once
// Draws the frame's particles and trails after the meshes: every sprite and trail point is turned to face
// the camera on the CPU, all of them go up in one buffer, and each run of systems sharing a blend mode is one
// draw call. Blended over the meshes, tested against their depth, writing none of its own.

#include "engine/render/DrawList.h"

#include <memory>
#include <vector>

namespace sf
{

struct GlApi;

class GlEffectsPass
{
public:
    // Throws std::runtime_error with the compiler's log.
    GlEffectsPass(const GlApi& gl, bool gles);
    ~GlEffectsPass();
    GlEffectsPass(const GlEffectsPass&) = delete;
    GlEffectsPass& operator=(const GlEffectsPass&) = delete;

    void Draw(const DrawList& list, const CameraView& camera);

    // Draw calls of the last camera drawn.
    int lastDrawCalls() const { return _lastDrawCalls; }

private:
    struct Vertex
    {
        glm::vec3 position;
        glm::vec4 color;
        glm::vec2 corner; // -1..1 across the sprite or strip, for the soft edge
    };
    struct Run
    {
        std::size_t first = 0;
        std::size_t count = 0;
        eBlendMode blend = eBlendMode::Alpha;
    };

    void AddSprites(const DrawList& list, const EffectBatch& batch, const glm::vec3& right, const glm::vec3& up);
    void AddStrip(const DrawList& list, const EffectBatch& batch, const glm::vec3& eye, const glm::vec3& right);
    void CloseRun(std::size_t first, eBlendMode blend);

    const GlApi* _gl;
    unsigned int _program = 0;
    int _viewProjection = -1;
    unsigned int _vertexArray = 0;
    unsigned int _vertexBuffer = 0;
    std::vector<Vertex> _vertices;
    std::vector<Run> _runs;
    int _lastDrawCalls = 0;
};

} // namespace sf
