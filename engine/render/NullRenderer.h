#pragma once
// The renderer of --headless runs and tests: gathers what it would draw and counts it, draws nothing, and
// answers each screenshot request with a warning, since a headless run has no picture.

#include "engine/render/DrawList.h"
#include "engine/render/IRenderer.h"

namespace sf
{

class NullRenderer final : public IRenderer
{
public:
    void Render(const World& world) override;

    // The last frame's list, for tests.
    const DrawList& drawList() const { return _drawList; }

private:
    DrawList _drawList;
};

} // namespace sf
