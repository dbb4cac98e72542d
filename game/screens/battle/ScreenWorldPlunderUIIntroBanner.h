#pragma once
// The plunder battle's opening banner: its title and objective. When it shows is the arena's activators'.

#include "engine/core/Component.h"

namespace sf
{

class UIText;

class ScreenWorldPlunderUIIntroBanner final : public Component
{
public:
    static void RegisterType(TypeBuilder<ScreenWorldPlunderUIIntroBanner>& type);

    UIText* title() const;
    UIText* objective() const;

protected:
    void Awake() override;

private:
    Ref<UIText> _title;
    Ref<UIText> _objective;
};

} // namespace sf
