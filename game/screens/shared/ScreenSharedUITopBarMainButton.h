#pragma once
// The top bar's round button: settings on the hub, back to the hub on the screens it leads to.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

#include <string>

namespace sf
{

class ButtonGenericEmpty;
class UIImage;

class ScreenSharedUITopBarMainButton final : public Component
{
public:
    enum class eType
    {
        Back = 0,
        Settings = 1
    };

    static void RegisterType(TypeBuilder<ScreenSharedUITopBarMainButton>& type);

    // Shows the settings sprite for `Settings` and the back sprite for `Back`.
    void SetType(eType type);
    // Settings: the settings screen over this one. Back: the hub in place of every screen.
    void PressedHandler();

    eType currentType() const { return _currentType; }
    const std::string& backSprite() const { return _backSprite; }
    const std::string& settingSprite() const { return _settingSprite; }

protected:
    void Awake() override;

private:
    std::string _backSprite;
    std::string _settingSprite;
    Ref<UIImage> _backgroundImage;
    eType _currentType = eType::Settings;
    ScopedConnection _clicked;
};

} // namespace sf
