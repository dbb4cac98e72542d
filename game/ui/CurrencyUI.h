#pragma once
// A currency counter: a number that counts to its new amount in half a second.

#include "engine/core/Component.h"

namespace sf
{

class NumberTextUI;

class CurrencyUI final : public Component
{
public:
    static constexpr float _kTweenSpeed = 0.5f;
    static void RegisterType(TypeBuilder<CurrencyUI>&) {}

    void SetAmount(int amount);
    void TweenAmount(int amount);
    NumberTextUI* number() const { return _text; }

protected:
    void Awake() override;

private:
    NumberTextUI* _text = nullptr;
};

} // namespace sf
