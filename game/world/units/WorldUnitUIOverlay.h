#pragma once
// Ship bars drawn by the UI toolkit: the battle's canvas for them (WorldUnitUICanvas, one per world) and,
// on a ship's display object, the overlay that puts a bar template on that canvas and keeps it over the
// ship, projected through the canvas's camera. The health bar then fills the overlay's "Fill" image.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SceneFieldCodec.h"

#include <glm/glm.hpp>

#include <optional>

namespace sf
{

class Camera;
class GameObject;

class WorldUnitUICanvas : public Component
{
public:
    static void RegisterType(TypeBuilder<WorldUnitUICanvas>& type);

    static WorldUnitUICanvas* Of(World& world);

    Camera* camera() const;
    void SetCamera(Camera* camera);
    // Where a world point shows on this canvas, in canvas units; nothing behind the camera.
    std::optional<glm::vec2> WorldToCanvas(const glm::vec3& worldPoint) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Ref<Camera> _camera;
};

class WorldUnitUIOverlay : public Component
{
public:
    static void RegisterType(TypeBuilder<WorldUnitUIOverlay>& type);

    static constexpr const char* kFillName = "Fill";

    GameObject* overlay() const;

protected:
    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    AssetKey _overlayTemplate;
    Ref<GameObject> _overlay;
};

} // namespace sf
