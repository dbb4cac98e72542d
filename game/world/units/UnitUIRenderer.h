#pragma once
// The rotating 3D preview rig of a hull: a hull display and a camera that draws it into a texture for the
// UI (the battle results list). The rig's root carries a RenderScope, so its camera draws only this rig
// and the world's cameras never see it; several rigs can stand in the same place.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <glm/vec3.hpp>

#include <memory>

namespace sf
{

class Camera;
class RenderTexture;
class UnitUserDisplay;

class UnitUIRenderer final : public Component
{
public:
    static void RegisterType(TypeBuilder<UnitUIRenderer>& type);

    // The display's world rotation, in euler degrees.
    void SetRotation(const glm::vec3& eulerAngles);
    // Degrees per second about the vertical axis.
    void SetRotationSpeed(int value) { _unitRotationSpeed = value; }
    int unitRotationSpeed() const { return _unitRotationSpeed; }
    // The camera draws into `texture` (null: the screen).
    void SetCameraRenderTexture(std::shared_ptr<RenderTexture> texture);
    // Puts the camera at the world origin.
    void SetCameraToDefaultDistance();

    UnitUserDisplay* unitUserDisplay() const;
    Camera* renderCamera() const;

protected:
    void Awake() override;
    void Update() override;

private:
    Ref<UnitUserDisplay> _unitUserDisplay;
    Ref<Camera> _renderCamera;
    int _unitRotationSpeed = 0;
};

} // namespace sf
