#pragma once
// A number shown through a format ("{0}" by default, e.g. "x{0}"), set at once or counted up or down.

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

#include <string>

namespace sf
{

class UIText;

class NumberTextUI final : public Component
{
public:
    static void RegisterType(TypeBuilder<NumberTextUI>& type);

    void Set(int amount);
    // Counts from the shown value to `amount` over `duration` seconds, showing every whole step.
    void Tween(int amount, float duration);
    void SetTextWrapper(std::string wrapper);
    int value() const { return _value; }
    std::string text() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    UIText* _text = nullptr;
    std::string _textWrapper = "{0}";
    int _value = 0;
    TweenPtr _tween;
};

} // namespace sf
