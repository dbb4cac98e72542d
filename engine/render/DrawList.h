#pragma once
// One frame's worth of what to draw, gathered from the world: the cameras in drawing order, the light and
// every visible mesh with its placement and colour. Both renderers (and the tests) read the same list.

#include <glm/glm.hpp>

#include <memory>
#include <vector>

namespace sf
{

struct Mesh;

struct CameraView
{
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::vec4 clearColor{0.0f, 0.0f, 0.0f, 1.0f};
    int depth = 0;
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

struct DrawList
{
    std::vector<CameraView> cameras; // lowest depth first; equal depths keep world order
    LightSetup light;
    std::vector<DrawItem> items;

    // Keeps the capacity, so a list reused each frame does not allocate.
    void Clear()
    {
        cameras.clear();
        light = LightSetup{};
        items.clear();
    }
};

} // namespace sf
