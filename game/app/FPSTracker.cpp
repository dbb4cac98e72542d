#include "game/app/FPSTracker.h"

#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace sf
{

void FPSTracker::RegisterType(TypeBuilder<FPSTracker>& type)
{
    type.Method("Reset", &FPSTracker::Reset);
}

void FPSTracker::Awake()
{
    world().SetService<IBattleFrameRateTracker>(this);
}

void FPSTracker::OnDestroy()
{
    if (world().service<IBattleFrameRateTracker>() == this)
        world().SetService<IBattleFrameRateTracker>(nullptr);
}

void FPSTracker::Reset()
{
    _timePast = 0.0f;
    _frameCount = 0;
    _fps = 0.0f;
}

void FPSTracker::CountFrame(float deltaTime)
{
    _timePast += deltaTime;
    ++_frameCount;
    // A zero-length first frame (a paused clock, a stepped headless run) would divide by zero.
    _fps = _timePast > 0.0f ? static_cast<float>(_frameCount) / _timePast : 0.0f;
}

void FPSTracker::Update()
{
    CountFrame(time().deltaTime);
}

} // namespace sf
