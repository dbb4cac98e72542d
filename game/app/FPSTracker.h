#pragma once
// The plain average frame rate since the last reset; battle analytics report it.

#include "engine/core/Component.h"
#include "game/world/battle/BattleAnalytics.h"

#include <cstdint>

namespace sf
{

class FPSTracker final : public Component, public IBattleFrameRateTracker
{
public:
    static void RegisterType(TypeBuilder<FPSTracker>& type);

    // 0 until a frame with time in it has been counted, so the figure is always a finite number.
    float fps() const { return _fps; }
    void Reset() override;
    float rate() const override { return _fps; }

    float timePast() const { return _timePast; }
    std::int32_t frameCount() const { return _frameCount; }

    // One frame of `deltaTime` seconds; Update calls it with the frame's delta.
    void CountFrame(float deltaTime);

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    float _timePast = 0.0f;
    std::int32_t _frameCount = 0;
    float _fps = 0.0f;
};

} // namespace sf
