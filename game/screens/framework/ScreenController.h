#pragma once
// Owns the screens: loads each beside the first scene, runs the transition queue, shows the starting
// screen. Authored as a child of the App. The screen framework arrives with the UI work; until then the
// starting screen is named in content and reported, not shown.

#include "engine/core/Component.h"

#include <string>

namespace sf
{

class TypeRegistry;

class ScreenController : public Component
{
public:
    static void RegisterType(TypeBuilder<ScreenController>& type);

    const std::string& startingScreen() const { return _startingScreen; }

protected:
    void Start() override;

private:
    std::string _startingScreen;
};

// The screen definitions: which screen lives in which scene.
struct ScreenDefs
{
    static void LoadInfos();
};

void RegisterScreenFrameworkComponents(TypeRegistry& registry);

} // namespace sf
