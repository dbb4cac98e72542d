#pragma once
// Lets a cutscene's camera shots drive the game's camera: before its first frame it binds every Transform
// track of the director on its object whose target is `_cameraBrainTarget` to the battle's follow-camera
// rig, and while the cutscene plays it puts the shot back after the rig has followed its ship. When the
// cutscene ends the rig glides back to the ship from the last shot.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <string>

namespace sf
{

class GameObject;
class TimelineDirector;

class TimelineCameraBrainBinding final : public Component
{
public:
    // After the follow camera (900), so the shot wins the frame.
    static constexpr int kExecutionOrder = 950;
    static void RegisterType(TypeBuilder<TimelineCameraBrainBinding>& type);

    const std::string& cameraBrainTarget() const { return _cameraBrainTarget; }
    // The camera object the shots were bound to; null before the first frame or without a rig.
    GameObject* boundCamera() const { return _boundCamera.Get(); }

protected:
    void Start() override;
    void LateUpdate() override;

private:
    std::string _cameraBrainTarget = "CameraBrain";
    Ref<TimelineDirector> _director;
    Ref<GameObject> _boundCamera;
};

} // namespace sf
