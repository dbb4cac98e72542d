#pragma once
// A stat that perks may change: the modifiers in the order they were added and the result they give.
// Owned by exactly one unit part for its whole life and never copied or moved, because listeners keep
// references to it and subscribe to its change event.

#include "engine/core/Event.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace sf
{

template <typename TValue, typename TModifierData> class StatModifiableValue
{
public:
    using ModifierDataPtr = std::shared_ptr<const TModifierData>;

    StatModifiableValue() = default;
    StatModifiableValue(const StatModifiableValue&) = delete;
    StatModifiableValue& operator=(const StatModifiableValue&) = delete;
    virtual ~StatModifiableValue() = default;

    // Raised with the result after every recalculation, also when the result did not change.
    EventSink<TValue> valueChangedEvent() { return _valueChangedEvent.sink(); }
    TValue calculatedValue() const { return _calculatedValue; }
    const std::vector<ModifierDataPtr>& valueModifierDatas() const { return _valueModifierDatas; }

    // The very record already in the list is not added twice. A perk that may be picked twice must hand
    // each pick its own copy of the record, or the second pick does nothing.
    void AddModifierData(ModifierDataPtr modifierData)
    {
        if (modifierData == nullptr || Contains(modifierData.get()))
            return;
        _valueModifierDatas.push_back(std::move(modifierData));
        CalculateValue();
    }

    void RemoveModifierData(const TModifierData* modifierData)
    {
        auto it = std::find_if(_valueModifierDatas.begin(), _valueModifierDatas.end(),
                               [modifierData](const ModifierDataPtr& held) { return held.get() == modifierData; });
        if (it == _valueModifierDatas.end())
            return;
        _valueModifierDatas.erase(it);
        CalculateValue();
    }

    bool Contains(const TModifierData* modifierData) const
    {
        return std::any_of(_valueModifierDatas.begin(), _valueModifierDatas.end(),
                           [modifierData](const ModifierDataPtr& held) { return held.get() == modifierData; });
    }

    virtual void CalculateValue() { _valueChangedEvent.Raise(_calculatedValue); }

protected:
    Event<TValue> _valueChangedEvent;
    std::vector<ModifierDataPtr> _valueModifierDatas;
    TValue _calculatedValue{};
};

} // namespace sf
