#pragma once
// The keys, mouse and game controller a desktop player steers, aims and fires with, bound to the same names
// the on-screen controls publish: while a control rests, its name reads these instead. The mouse aims from
// a point the owner sets each frame (the player's ship on screen) towards the cursor.

#include "engine/core/Component.h"
#include "game/input/InputBinding.h"

#include <glm/vec2.hpp>

#include <optional>
#include <string>
#include <vector>

namespace sf
{

class InputDesktopBindings final : public Component
{
public:
    // After the input controller, before the ships read their controls.
    static constexpr int kExecutionOrder = -800;
    static void RegisterType(TypeBuilder<InputDesktopBindings>& type);

    struct NamedAxis
    {
        std::string name;
        InputAxisBinding binding;
    };
    struct NamedButton
    {
        std::string name;
        InputButtonBinding binding;
    };

    // Screen pixels, +y down; none leaves the mouse out of the aim.
    void SetAimOrigin(std::optional<glm::vec2> screenPoint) { _aimOrigin = screenPoint; }
    const std::vector<NamedAxis>& axes() const { return _axes; }
    const std::vector<NamedButton>& buttons() const { return _buttons; }
    // The mouse's aim this frame, (0, 0) when it does not aim.
    glm::vec2 mouseAim() const { return _mouseAim; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void PublishZero();

    std::vector<NamedAxis> _axes;
    std::vector<NamedButton> _buttons;
    std::string _mouseAimHorizontal;
    std::string _mouseAimVertical;
    // Closer than this to the origin (pixels) the cursor gives no direction.
    float _mouseAimDeadRadius = 24.0f;
    std::optional<glm::vec2> _aimOrigin;
    glm::vec2 _mouseAim{0.0f};
};

} // namespace sf
