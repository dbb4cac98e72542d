#pragma once
// One user's row in the plunder score panel: name (white while the ship is afloat, grey while sunk) and
// score; it slides to its rank's place at a fixed speed.

#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

#include <string>

namespace sf
{

class RectTransform;
class UIText;

class ScreenWorldPlunderUIUserCell final : public Component
{
public:
    static constexpr float _kTweenSpeed = 300.0f;
    static void RegisterType(TypeBuilder<ScreenWorldPlunderUIUserCell>& type);

    void SetUp(std::string userId, const std::string& username);
    void SetCount(int count);
    void SetAlive(bool isAlive);
    // Slides to y, cancelling a slide under way.
    void MoveTo(float y);
    // Puts it there at once.
    void PlaceAt(float y);

    const std::string& userId() const { return _userId; }
    int countValue() const { return _countValue; }
    bool isAlive() const { return _isAlive; }
    float height() const;
    RectTransform* rectTransform() const;
    UIText* username() const;
    UIText* count() const;

protected:
    void OnDestroy() override;

private:
    Ref<UIText> _username;
    Ref<UIText> _count;
    std::string _userId;
    int _countValue = 0;
    bool _isAlive = true;
    TweenPtr _tween;
};

} // namespace sf
