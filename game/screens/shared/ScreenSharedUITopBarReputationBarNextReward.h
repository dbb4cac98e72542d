#pragma once
// "Next Reward" beside the reputation bar: the icon of the first reward of the level after the shown one.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <cstdint>
#include <string>

namespace sf
{

class ServerCachedData;
class UIImage;
class UIText;

class ScreenSharedUITopBarReputationBarNextReward final : public Component
{
public:
    static void RegisterType(TypeBuilder<ScreenSharedUITopBarReputationBarNextReward>& type);

    // Hidden when the road has no level after `level`; otherwise that level's first reward, at its
    // native size.
    void SetUp(const ServerCachedData& cache, std::int32_t level);

    UIImage* icon() const;

protected:
    void Awake() override;

private:
    Ref<UIText> _title;
    Ref<UIImage> _icon;
};

} // namespace sf
