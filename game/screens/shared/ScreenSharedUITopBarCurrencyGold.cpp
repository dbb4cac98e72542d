/*
 * Keeps the gold counter in step with the cached balance and plays the coins that fly into it.
 * SetIconSpewData leaves a start value and an origin for the next counter; SetUp then shows that
 * start value and Spew sends the coins, whose hits count the number up to the balance. Without
 * pending data the counter shows the balance at once and later follows the currency events.
 */
#include "game/screens/shared/ScreenSharedUITopBarCurrencyGold.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/progression/CurrenciesInfo.h"
#include "game/progression/ServerCachedData.h"
#include "game/server/ServerController.h"
#include "game/ui/CurrencyUI.h"
#include "game/ui/IconSpewUI.h"

namespace sf
{
namespace
{
// Held with the bound world and not in a component, so the data can outlast the screen that set it
// and reach the counter of the next one.
struct PendingGoldSpew
{
    std::optional<ScreenSharedUITopBarCurrencyGoldIconSpewData> data;
};
} // namespace

void ScreenSharedUITopBarCurrencyGold::RegisterType(TypeBuilder<ScreenSharedUITopBarCurrencyGold>& type)
{
    type.Field("iconSpew", &ScreenSharedUITopBarCurrencyGold::_iconSpew, "the coins that fly into the counter");
}

void ScreenSharedUITopBarCurrencyGold::SetIconSpewData(
    std::optional<ScreenSharedUITopBarCurrencyGoldIconSpewData> spewData)
{
    World::boundLocal<PendingGoldSpew>().data = spewData;
}

const std::optional<ScreenSharedUITopBarCurrencyGoldIconSpewData>& ScreenSharedUITopBarCurrencyGold::spewData()
{
    return World::boundLocal<PendingGoldSpew>().data;
}

void ScreenSharedUITopBarCurrencyGold::Awake()
{
    _currency = gameObject().GetComponent<CurrencyUI>();
    if (_currency == nullptr)
        _currency = gameObject().GetComponentInChildren<CurrencyUI>(true);
    // Subscribed once in Awake and not dropped in OnDisable, unlike the currency event, which is
    // followed only while enabled.
    if (IconSpewUI* spew = _iconSpew.Get())
        _iconHit = spew->targetHitEvent().Subscribe([this] { IconSpewHitHandler(); });
}

void ScreenSharedUITopBarCurrencyGold::OnEnable()
{
    if (ServerController* server = world().service<ServerController>())
        _currencyChanged = server->cachedData().currencyChangedEvent().Subscribe(
            [this](const std::string& id, std::int32_t oldAmount, std::int32_t newAmount)
            { CurrencyChangedHandler(id, oldAmount, newAmount); });
}

void ScreenSharedUITopBarCurrencyGold::OnDisable()
{
    _currencyChanged.Disconnect();
}

const ServerCachedData* ScreenSharedUITopBarCurrencyGold::cache() const
{
    const ServerController* server = world().service<ServerController>();
    return server ? &server->cachedData() : nullptr;
}

// Gives 0 when there is no server controller, so a caller cannot tell that from an empty purse.
std::int32_t ScreenSharedUITopBarCurrencyGold::CachedBalance() const
{
    const ServerCachedData* data = cache();
    return data ? data->GetCurrencyAmount(InventoryDefs::kCurrencyGoldId) : 0;
}

void ScreenSharedUITopBarCurrencyGold::SetUp()
{
    const auto& pending = spewData();
    if (!pending)
    {
        if (_currency != nullptr)
            _currency->SetAmount(CachedBalance());
        return;
    }
    // With a start value of 100 and a balance of 150, the counter shows 100 here, Spew asks for 50
    // coins, and the hits take it to 150.
    if (_currency != nullptr)
        _currency->SetAmount(pending->fromValue());
    Spew();
}

void ScreenSharedUITopBarCurrencyGold::Spew()
{
    const auto pending = spewData();
    if (!pending)
        return;
    const std::int32_t balance = CachedBalance();
    IconSpewUI* spew = _iconSpew.Get();
    // Coins fly only for a gain. An equal or lower balance, or a missing widget, sets the number
    // directly.
    if (pending->fromValue() < balance && spew != nullptr)
    {
        // Every coin of the difference is asked for; the widget caps how many it shows.
        spew->Spew(static_cast<float>(balance - pending->fromValue()), pending->iconSpewOrigin(), kSpewDuration);
    }
    else if (_currency != nullptr)
    {
        // Nothing flies, so nothing would ever count the counter to the balance.
        _currency->SetAmount(balance);
    }
    // Clearing the data makes it play once; otherwise the next SetUp or gold change would send the
    // coins again.
    SetIconSpewData(std::nullopt);
}

// Each hit aims for the full balance, not one coin's share, so the counter ends right however many
// coins the widget shows.
void ScreenSharedUITopBarCurrencyGold::IconSpewHitHandler()
{
    if (_currency != nullptr)
        _currency->TweenAmount(CachedBalance());
}

void ScreenSharedUITopBarCurrencyGold::CurrencyChangedHandler(const std::string& id, std::int32_t,
                                                              std::int32_t newAmount)
{
    if (id != InventoryDefs::kCurrencyGoldId)
        return;
    // Pending data takes precedence: Spew reads the balance from the cache and ignores newAmount.
    if (spewData())
        Spew();
    else if (_currency != nullptr)
        _currency->TweenAmount(newAmount);
}

IconSpewUI* ScreenSharedUITopBarCurrencyGold::iconSpew() const
{
    return _iconSpew.Get();
}

} // namespace sf
