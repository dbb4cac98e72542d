#pragma once
// The UI of one world: its canvases, textures, sprites, fonts and event system, the layout pass and the
// draw list. A world service the program (or a test) creates beside the world, as it does the tween
// manager. Layout runs when something asks for it (ForceUpdateCanvases: the draw list, a press, a
// screen's activation), top-down through every canvas; layoutUpdatedEvent follows each pass.

#include "engine/core/Event.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/UIDrawList.h"
#include "engine/ui/UITextureStore.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace sf
{

class AssetCatalog;
class Canvas;
class CanvasGroup;
class Font;
class GameObject;
class ILayoutController;
class RectTransform;
class UIGraphic;
class World;

class UISystem
{
public:
    UISystem(World& world, const AssetCatalog* catalog);
    ~UISystem();
    UISystem(const UISystem&) = delete;
    UISystem& operator=(const UISystem&) = delete;

    static UISystem* Find(const World& world);
    // Throws std::logic_error when the program set none up.
    static UISystem& Of(const World& world);

    World& world() const { return *_world; }
    UITextureStore& textures() { return _textures; }
    SpriteLibrary& sprites() { return _sprites; }
    EventSystem& events() { return _events; }

    // A font by catalog key (a data entry labelled "Font": {"regular", "bold", "folders"}), its bold face
    // when asked; the default font when the key is
    // unknown. Null only when no font can be opened at all (logged once).
    Font* FindFont(const std::string& key, bool bold);
    // A picture by catalog key (type "Sprite") as a texture of its own; 0 when it cannot be read.
    int LoadTexture(const std::string& key);

    // The screen the UI is laid out for: the display's render resolution unless a size is forced.
    glm::vec2 screenSize() const;
    void SetScreenSize(std::optional<glm::vec2> pixels) { _screenSizeOverride = pixels; }
    // The part of that screen nothing covers, in its pixels (+y down): the display's safe area, or the
    // whole forced screen unless a safe area is forced too.
    UIRect safeArea() const;
    void SetSafeArea(std::optional<UIRect> pixels) { _safeAreaOverride = pixels; }

    void RegisterCanvas(Canvas& canvas);
    void UnregisterCanvas(Canvas& canvas);
    // Active canvases in drawing order: sorting order, then the order they were enabled.
    std::vector<Canvas*> canvases() const;

    // Lays out every canvas now.
    void ForceUpdateCanvases();
    EventSink<> layoutUpdatedEvent() { return _layoutUpdatedEvent.sink(); }

    EventSink<CanvasGroup&> canvasGroupChangedEvent() { return _canvasGroupChangedEvent.sink(); }
    void NotifyCanvasGroupChanged(CanvasGroup& group) { _canvasGroupChangedEvent.Raise(group); }

    // Lays out, then collects every visible graphic into `out` (cleared first).
    void BuildDrawList(UIDrawList& out);

    // Canvas space of `canvas` to screen pixels and back.
    static glm::vec2 CanvasToScreen(const Canvas& canvas, glm::vec2 canvasPoint, glm::vec2 screenSize);
    static glm::vec2 ScreenToCanvas(const Canvas& canvas, glm::vec2 screenPoint, glm::vec2 screenSize);
    // The topmost raycast target at a screen point (the event system's ray cast).
    GameObject* RaycastTop(glm::vec2 screenPoint);

private:
    void LayoutTree(RectTransform& rect);
    void DrawTree(RectTransform& rect, UIMeshBuilder& mesh, const Canvas& canvas, float alpha, bool clipped,
                  UIRect clip);
    void CollectTargets(RectTransform& rect, const Canvas& canvas, bool clipped, UIRect clip,
                        std::vector<std::pair<GameObject*, UIRect>>& out);

    World* _world;
    const AssetCatalog* _catalog;
    UITextureStore _textures;
    SpriteLibrary _sprites;
    EventSystem _events;
    std::vector<Canvas*> _canvases;
    std::map<std::string, std::unique_ptr<Font>> _fonts;
    std::map<std::string, int> _loadedTextures;
    std::optional<glm::vec2> _screenSizeOverride;
    std::optional<UIRect> _safeAreaOverride;
    Event<> _layoutUpdatedEvent;
    Event<CanvasGroup&> _canvasGroupChangedEvent;
    bool _inLayout = false;
    bool _fontWarned = false;
    // Stacks the per-frame walks share, so that walking the tree allocates nothing once they have grown.
    std::vector<RectTransform*> _walkChildren;
    std::vector<ILayoutController*> _walkControllers;
    std::vector<UIGraphic*> _walkGraphics;
};

} // namespace sf
