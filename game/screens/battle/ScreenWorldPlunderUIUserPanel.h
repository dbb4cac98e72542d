#pragma once
// The plunder HUD's ranking: one cell per user, highest score on top, ties keeping their order. It grows
// with its cells and shows only when the battle has more than one user.

#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"

#include <string>
#include <vector>

namespace sf
{

class BattleUserData;
class RectTransform;
class ScreenWorldPlunderUIUserCell;

class ScreenWorldPlunderUIUserPanel final : public Component
{
public:
    static void RegisterType(TypeBuilder<ScreenWorldPlunderUIUserPanel>& type);

    // Appends the user's cell at score 0, below the others.
    void AddUser(const BattleUserData& userData);
    // The cell shows `count`; the cells re-rank and slide to their places.
    void SetUserCount(const std::string& userId, int count);
    void SetUserAlive(const std::string& userId, bool isAlive);

    ScreenWorldPlunderUIUserCell* GetCell(const std::string& userId) const;
    // In display order.
    std::vector<ScreenWorldPlunderUIUserCell*> cells() const;
    float cellHeight() const;
    RectTransform* rectTransform() const { return _rectTransform; }

protected:
    void Awake() override;

private:
    Ref<RectTransform> _userContentRectTransform;
    Ref<ScreenWorldPlunderUIUserCell> _cellInstance;
    AssetKey _cellTemplate;
    RectTransform* _rectTransform = nullptr;
    std::vector<Ref<ScreenWorldPlunderUIUserCell>> _cells;
};

} // namespace sf
