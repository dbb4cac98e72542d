/*
 * Finds the game's follow camera once at start and makes it the object that the matching camera
 * tracks move. From then on the late update applies the tracks again, over what the rig did in the
 * same frame. `_boundCamera` links the two steps: it stays null when the start gives up, and the
 * late update then does nothing.
 */
#include "game/cutscenes/TimelineCameraBrainBinding.h"

#include "engine/core/DebugEx.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/FollowCamera.h"
#include "engine/timeline/TimelineDirector.h"
#include "game/log/DebugLoggerChannels.h"

namespace sf
{

namespace
{

FollowCamera* FindFollowCamera(World& world)
{
    // The first rig found wins, in the order of the scenes and their roots, so a second follow
    // camera is ignored.
    for (Scene* scene : world.scenes())
        for (GameObject* root : scene->roots())
            if (auto* rig = root->GetComponentInChildren<FollowCamera>())
                return rig;
    return nullptr;
}

} // namespace

void TimelineCameraBrainBinding::RegisterType(TypeBuilder<TimelineCameraBrainBinding>& type)
{
    type.Field("_cameraBrainTarget", &TimelineCameraBrainBinding::_cameraBrainTarget,
               "the target name the cutscene's camera tracks use for the game camera");
}

void TimelineCameraBrainBinding::Start()
{
    _director = gameObject().GetComponent<TimelineDirector>();
    TimelineDirector* director = _director.Get();
    // The director must be on this same object and already have its timeline, because the binding
    // is tried only here.
    if (director == nullptr || director->timeline() == nullptr)
    {
        DebugEx::LogWarning(DebugLoggerChannels::kCutscene,
                            gameObject().Path() + ": no timeline beside the camera binding to bind");
        return;
    }
    FollowCamera* rig = FindFollowCamera(world());
    Camera* camera = rig != nullptr ? rig->camera() : nullptr;
    if (camera == nullptr)
    {
        DebugEx::LogWarning(DebugLoggerChannels::kCutscene,
                            gameObject().Path() + ": no follow camera to show the cutscene's shots through");
        return;
    }
    _boundCamera = &camera->gameObject();
    // Both kind and target must match; several tracks may share the target, and each is then bound
    // to the same camera.
    for (const TimelineTrack& track : director->timeline()->tracks())
        if (track.kind == TimelineTrack::kTransformKind && track.target == _cameraBrainTarget)
            director->SetBinding(track.target, &camera->gameObject());
}

void TimelineCameraBrainBinding::LateUpdate()
{
    if (TimelineDirector* director = _director.Get(); director != nullptr && _boundCamera)
        director->ApplyTransformTracks();
}

} // namespace sf
