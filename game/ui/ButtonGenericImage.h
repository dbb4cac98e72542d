#pragma once
// A button whose background sprite shows its state: the default look (or an alternative default chosen
// by index), the pressed look, the inactive look; a loading marker can replace it while work runs.

#include "engine/core/Object.h"
#include "game/ui/ButtonGenericEmpty.h"

#include <string>
#include <vector>

namespace sf
{

class UIImage;

class ButtonGenericImage : public ButtonGenericEmpty
{
public:
    static void RegisterType(TypeBuilder<ButtonGenericImage>& type);

    void SetActive(bool value) override;
    void SetStateDefault() override;
    void SetStatePressed() override;
    void SetAltDefaultSpriteIndex(int index);
    virtual void SetLoadingActive(bool value);

    const std::string& currentSprite() const;
    int altDefaultIndex() const { return _altDefaultIndex; }

protected:
    void Awake() override;

private:
    const std::string& DefaultLook() const;
    void Show(const std::string& sprite);

    std::string _backgroundSpritePressed;
    std::string _backgroundSpriteInactive;
    std::vector<std::string> _backgroundSpriteAltDefaults;
    Ref<GameObject> _loadingObj;
    UIImage* _backgroundImage = nullptr;
    std::string _backgroundSpriteDefault;
    int _altDefaultIndex = -1;
};

} // namespace sf
