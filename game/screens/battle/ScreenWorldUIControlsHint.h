#pragma once
// The small note on a desktop battle's first seconds of play that says which keys, mouse buttons and
// controller sticks sail, aim and fire; hidden while the controls are off. Phones and tablets, which have
// only the on-screen controls, never show it.

#include "engine/core/Component.h"

namespace sf
{

class ScreenWorldUIInput;
class UIText;

class ScreenWorldUIControlsHint final : public Component
{
public:
    static void RegisterType(TypeBuilder<ScreenWorldUIControlsHint>& type);

    UIText* text() const;
    bool isShown() const { return _remainingSeconds > 0.0f; }

protected:
    void Start() override;
    void Update() override;

private:
    Ref<UIText> _text;
    Ref<GameObject> _holder;
    Ref<ScreenWorldUIInput> _input;
    float _showSeconds = 8.0f;
    float _remainingSeconds = 0.0f;
};

} // namespace sf
