#pragma once
// The screens' content check: every scene link names a catalogued screen scene, and the screen the first
// scene's controller opens at start has one.

#include <string>

namespace sf
{

class ContentCheckRegistry;

void RegisterScreenContentChecks(ContentCheckRegistry& registry, std::string firstSceneKey);

} // namespace sf
