#pragma once
// The top bar's gold counter. After a reward it starts at the balance from before, gold coins fly into it
// from where the reward was shown, and it counts up to the cached balance when they arrive.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <optional>
#include <string>

namespace sf
{

class CurrencyUI;
class IconSpewUI;
class ServerCachedData;

// Where the coins start (canvas space, which every screen's canvas shares) and the balance before the reward.
class ScreenSharedUITopBarCurrencyGoldIconSpewData
{
public:
    ScreenSharedUITopBarCurrencyGoldIconSpewData(glm::vec2 iconSpewOrigin, std::int32_t fromValue)
        : _iconSpewOrigin(iconSpewOrigin), _fromValue(fromValue)
    {
    }
    glm::vec2 iconSpewOrigin() const { return _iconSpewOrigin; }
    std::int32_t fromValue() const { return _fromValue; }

private:
    glm::vec2 _iconSpewOrigin;
    std::int32_t _fromValue;
};

class ScreenSharedUITopBarCurrencyGold final : public Component
{
public:
    static constexpr float kSpewDuration = 2.0f;
    static void RegisterType(TypeBuilder<ScreenSharedUITopBarCurrencyGold>& type);

    // Set by the screen that granted gold (battle results, reputation) before the next screen with a top
    // bar sets up; kept with the world, so it crosses screens but not worlds.
    static void SetIconSpewData(std::optional<ScreenSharedUITopBarCurrencyGoldIconSpewData> spewData);
    static const std::optional<ScreenSharedUITopBarCurrencyGoldIconSpewData>& spewData();

    // Without spew data the cached balance; with it, the old balance and the coins.
    void SetUp();

    CurrencyUI* currency() const { return _currency; }
    IconSpewUI* iconSpew() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Spew();
    void IconSpewHitHandler();
    void CurrencyChangedHandler(const std::string& id, std::int32_t oldAmount, std::int32_t newAmount);
    std::int32_t CachedBalance() const;
    const ServerCachedData* cache() const;

    CurrencyUI* _currency = nullptr;
    Ref<IconSpewUI> _iconSpew;
    ScopedConnection _iconHit;
    ScopedConnection _currencyChanged;
};

} // namespace sf
