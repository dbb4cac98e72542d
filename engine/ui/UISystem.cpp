/*
 * Runs the UI of one world: it lays out the canvases, turns them into a draw list and finds the
 * element under a screen point. BuildDrawList always lays out first, then walks each canvas from
 * its root, parents before children; RaycastTop collects targets in the same order and searches
 * them backwards, so what is drawn last is hit first. The layout and draw walks share member
 * vectors as stacks, and each call cuts them back to the length it found. Fonts and textures are
 * looked up by key and cached.
 */
#include "engine/ui/UISystem.h"

#include "engine/assets/AssetCatalog.h"
#include "engine/core/DebugEx.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Display.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Font.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIGraphic.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <stdexcept>
#include <typeinfo>
#include <unordered_map>

namespace sf
{
namespace
{
// Where Debian's fonts-dejavu-core puts its faces; a font entry may name other folders.
constexpr const char* kSystemFontFolder = "/usr/share/fonts/truetype/dejavu";
constexpr const char* kFallbackRegular = "DejaVuSans.ttf";
constexpr const char* kFallbackBold = "DejaVuSans-Bold.ttf";
constexpr const char* kFontLabel = "Font";

// Asked of every component of every element each frame, where most are none of the kinds looked for and a
// failed cross-cast walks the whole class tree: a type once found not to be T is passed over by its address.
template <typename T> T* CastIfKind(Component& component)
{
    // One map for each T, and one per thread so that no lock is needed. A hit still goes through
    // dynamic_cast, because T may be a base other than Component and the pointer then has to be
    // adjusted.
    thread_local std::unordered_map<const std::type_info*, bool> isKind;
    const std::type_info& type = typeid(component);
    auto it = isKind.find(&type);
    if (it == isKind.end())
        it = isKind.emplace(&type, dynamic_cast<T*>(&component) != nullptr).first;
    return it->second ? dynamic_cast<T*>(&component) : nullptr;
}

// GetComponents for the walks: added to the end of `out`.
template <typename T> void AppendComponents(const GameObject& object, std::vector<T*>& out)
{
    for (std::size_t i = 0; i < object.componentCount(); ++i)
    {
        Component& component = *object.component(i);
        if (component.destroyed())
            continue;
        if (T* typed = CastIfKind<T>(component))
            out.push_back(typed);
    }
}
} // namespace

// The catalog may be null: textures then resolve to 0 and fonts come from the system folder.
UISystem::UISystem(World& world, const AssetCatalog* catalog)
    : _world(&world), _catalog(catalog), _sprites(_textures, catalog), _events(*this)
{
    _world->SetService(this);
}

UISystem::~UISystem()
{
    // Another UISystem may have taken over the service since, and its registration must stay.
    if (_world->service<UISystem>() == this)
        _world->SetService<UISystem>(nullptr);
}

UISystem* UISystem::Find(const World& world)
{
    return world.service<UISystem>();
}

// For callers that cannot work without a UI; Find is the one that returns null.
UISystem& UISystem::Of(const World& world)
{
    if (UISystem* ui = Find(world))
        return *ui;
    throw std::logic_error("this world has no UISystem: the program creates one beside the world");
}

// Tries the files named by the catalog entry, then the system face, and keeps the first that
// opens. The cache owns the font through a unique_ptr, so the returned pointer stays good as the
// map grows. Regular and bold are cached apart: "Title" and "Title#bold".
Font* UISystem::FindFont(const std::string& key, bool bold)
{
    const std::string cacheKey = key + (bold ? "#bold" : "");
    if (auto it = _fonts.find(cacheKey); it != _fonts.end())
        return it->second.get();

    std::vector<std::filesystem::path> candidates;
    if (_catalog != nullptr)
        if (const AssetEntry* entry = _catalog->Find(key);
            entry && std::find(entry->labels.begin(), entry->labels.end(), kFontLabel) != entry->labels.end())
        {
            try
            {
                const std::filesystem::path file = _catalog->PathOf(*entry);
                const Json doc = ReadJsonFile(file);
                // An entry without a bold face uses its regular one for bold text too.
                const std::string face = doc.value(bold ? "bold" : "regular", doc.value("regular", ""));
                // The folder of the entry's own file comes first, then the listed folders in their
                // order.
                candidates.push_back(file.parent_path() / face);
                for (const Json& folder : doc.value("folders", Json::array()))
                    candidates.push_back(std::filesystem::path(folder.get<std::string>()) / face);
            }
            catch (const std::exception& e)
            {
                // A broken entry is logged but does not end the search: candidates added before
                // the error stay, and the system face follows.
                DebugEx::LogError("General", std::string("Font '") + key + "': " + e.what());
            }
        }
    candidates.push_back(std::filesystem::path(kSystemFontFolder) / (bold ? kFallbackBold : kFallbackRegular));

    std::unique_ptr<Font> font;
    for (const auto& path : candidates)
    {
        // The overload with an error code reports an unreadable path as false instead of throwing.
        std::error_code ec;
        if (!std::filesystem::is_regular_file(path, ec))
            continue;
        try
        {
            font = std::make_unique<Font>(path);
            break;
        }
        catch (const std::exception&)
        {
        }
    }
    if (!font)
    {
        // Recurses once at most, as the second call asks for the regular face.
        if (bold)
            return FindFont(key, false);
        // One flag for the whole system, so the error is logged once and not for each key or
        // frame.
        if (!_fontWarned)
            DebugEx::LogError("General", "No font could be opened for '" + key + "'; text is not drawn");
        _fontWarned = true;
        return nullptr;
    }
    return (_fonts[cacheKey] = std::move(font)).get();
}

int UISystem::LoadTexture(const std::string& key)
{
    if (auto it = _loadedTextures.find(key); it != _loadedTextures.end())
        return it->second;
    int id = 0;
    const AssetEntry* entry = _catalog ? _catalog->Find(key) : nullptr;
    if (entry == nullptr)
    {
        DebugEx::LogWarning("General", "No texture has the key \"" + key + "\"");
    }
    else
    {
        std::string error;
        Image image = ReadImage(_catalog->PathOf(*entry), error);
        if (image.empty())
            DebugEx::LogError("General", "Texture '" + key + "': " + error);
        else
            id = _textures.Create(std::move(image), key, true);
    }
    // Failures are stored as 0 as well, so a missing or unreadable texture is reported once and
    // its file is not read again.
    _loadedTextures[key] = id;
    return id;
}

glm::vec2 UISystem::screenSize() const
{
    if (_screenSizeOverride)
        return *_screenSizeOverride;
    return glm::vec2(Display::Get().resolution());
}

// An explicit safe area wins. With only the screen size overridden the whole screen counts as
// safe, since the real display's insets do not apply to it.
UIRect UISystem::safeArea() const
{
    if (_safeAreaOverride)
        return *_safeAreaOverride;
    const glm::vec2 screen = screenSize();
    if (_screenSizeOverride)
        return {glm::vec2(0.0f), screen};
    // The display's insets are in screen pixels; frames may be rendered at another size.
    const Display& display = Display::Get();
    // Rendering at 1000 x 500 on a 2000 x 1000 display gives a scale of 0.5, so an inset of 100
    // pixels becomes 50. The lower limit of 1 prevents a division by zero.
    const glm::vec2 scale = screen / glm::vec2(glm::max(display.screenSize(), glm::ivec2(1)));
    const ScreenRect safe = display.safeArea();
    return {glm::vec2(safe.min) * scale, glm::vec2(safe.max) * scale};
}

void UISystem::RegisterCanvas(Canvas& canvas)
{
    if (std::find(_canvases.begin(), _canvases.end(), &canvas) == _canvases.end())
        _canvases.push_back(&canvas);
}

void UISystem::UnregisterCanvas(Canvas& canvas)
{
    std::erase(_canvases, &canvas);
}

// Returns a new list, so canvases may register or unregister while a caller loops over it.
std::vector<Canvas*> UISystem::canvases() const
{
    std::vector<Canvas*> result;
    for (Canvas* c : _canvases)
        if (c->isActiveAndEnabled() && c->rectTransform() != nullptr && c->rectTransform()->IsCanvasRoot())
            result.push_back(c);
    // From back to front: lower sorting order first, and among equals the lower enable serial
    // first.
    std::stable_sort(result.begin(), result.end(),
                     [](const Canvas* a, const Canvas* b)
                     {
                         if (a->sortingOrder() != b->sortingOrder())
                             return a->sortingOrder() < b->sortingOrder();
                         return a->enableSerial() < b->enableSerial();
                     });
    return result;
}

void UISystem::ForceUpdateCanvases()
{
    // A layout callback that asks for layout again does not recurse.
    if (_inLayout)
        return;
    _inLayout = true;
    const glm::vec2 screen = screenSize();
    const glm::vec2 safe = safeArea().size();
    for (Canvas* canvas : canvases())
    {
        canvas->Fit(screen, safe);
        LayoutTree(*canvas->rectTransform());
    }
    // Cleared before the event, so a listener that forces an update gets a real pass and not the
    // early return.
    _inLayout = false;
    _layoutUpdatedEvent.Raise();
}

// Works from the top down: an element's controllers run before its children are visited, so the
// children are laid out against the parent's new size.
void UISystem::LayoutTree(RectTransform& rect)
{
    rect.SyncTransform();
    // By index, not iterator: a layout callback may walk again and grow the stacks.
    const std::size_t firstController = _walkControllers.size();
    AppendComponents(rect.gameObject(), _walkControllers);
    if (_walkControllers.size() > firstController)
    {
        // An element sizes itself before it places its children.
        std::stable_partition(_walkControllers.begin() + static_cast<std::ptrdiff_t>(firstController),
                              _walkControllers.end(), [](ILayoutController* c) { return c->sizesItself(); });
        // The stack may already hold entries of outer calls. If it held 3 and this element added
        // 2, only indices 3 and 4 are handled here, and the resize brings it back to 3. The cast
        // cannot give null, since AppendComponents found each controller by casting from a
        // Component.
        for (std::size_t i = firstController; i < _walkControllers.size(); ++i)
            if (dynamic_cast<Component*>(_walkControllers[i])->isActiveAndEnabled())
                _walkControllers[i]->ApplyLayout();
    }
    _walkControllers.resize(firstController);
    const std::size_t firstChild = _walkChildren.size();
    // Collected after the controllers have run, so changes they made to the children are seen.
    rect.AppendChildRects(_walkChildren);
    const std::size_t endChild = _walkChildren.size();
    // Read by index on each turn, because the recursive call can grow the vector and move its
    // storage.
    for (std::size_t i = firstChild; i < endChild; ++i)
        LayoutTree(*_walkChildren[i]);
    _walkChildren.resize(firstChild);
}

// Canvas y runs up from the bottom and screen y down from the top. With scale 2 and a screen 1000
// high, (10, 20) becomes (20, 960); ScreenToCanvas takes it back.
glm::vec2 UISystem::CanvasToScreen(const Canvas& canvas, glm::vec2 p, glm::vec2 screen)
{
    const float s = canvas.scaleFactor();
    return {p.x * s, screen.y - p.y * s};
}

glm::vec2 UISystem::ScreenToCanvas(const Canvas& canvas, glm::vec2 p, glm::vec2 screen)
{
    const float s = canvas.scaleFactor();
    return {p.x / s, (screen.y - p.y) / s};
}

namespace
{
// The same mapping as CanvasToScreen in matrix form. The two must agree, because vertices go
// through this one and clip rectangles through the other.
glm::mat4 CanvasToScreenMatrix(const Canvas& canvas, glm::vec2 screen)
{
    const float s = canvas.scaleFactor();
    glm::mat4 m(1.0f);
    m[0][0] = s;
    m[1][1] = -s;
    m[3][1] = screen.y;
    return m;
}

glm::mat4 LocalToCanvasMatrix(const RectTransform& rect)
{
    // Three points pin down the 2D affine map from local to canvas space.
    const glm::vec2 o = rect.LocalToCanvas({0.0f, 0.0f});
    const glm::vec2 x = rect.LocalToCanvas({1.0f, 0.0f}) - o;
    const glm::vec2 y = rect.LocalToCanvas({0.0f, 1.0f}) - o;
    glm::mat4 m(1.0f);
    // glm stores matrices by column: the first two hold the images of the unit axes, the last the
    // origin.
    m[0] = glm::vec4(x, 0.0f, 0.0f);
    m[1] = glm::vec4(y, 0.0f, 0.0f);
    m[3] = glm::vec4(o, 0.0f, 1.0f);
    return m;
}

UIRect ScreenRectOf(const RectTransform& rect, const Canvas& canvas, glm::vec2 screen)
{
    const UIRect r = rect.worldRect();
    const glm::vec2 a = UISystem::CanvasToScreen(canvas, r.min, screen);
    const glm::vec2 b = UISystem::CanvasToScreen(canvas, r.max, screen);
    // The flip of y swaps the upper and lower corners, so min and max are sorted out again.
    return {glm::min(a, b), glm::max(a, b)};
}

// A mask narrows the clip of everything below it to its own rectangle.
void ApplyMask(const RectTransform& rect, const Canvas& canvas, glm::vec2 screen, bool& clipped, UIRect& clip)
{
    const RectMask* mask = rect.gameObject().GetComponent<RectMask>();
    if (mask == nullptr || !mask->isActiveAndEnabled())
        return;
    const UIRect own = ScreenRectOf(rect, canvas, screen);
    // Nested masks intersect: 0..100 inside 50..150 leaves 50..100. The separate flag tells "no
    // mask yet" from a clip that has become empty.
    clip = clipped ? clip.Intersect(own) : own;
    clipped = true;
}

float OwnAlpha(const GameObject& object, float inherited)
{
    for (std::size_t i = 0; i < object.componentCount(); ++i)
    {
        Component& component = *object.component(i);
        if (component.destroyed())
            continue;
        // An inherited 0.5 and a group of 0.8 give 0.4, or 0.8 if the group ignores its parents.
        if (const CanvasGroup* g = CastIfKind<CanvasGroup>(component); g != nullptr && g->isActiveAndEnabled())
            inherited = (g->ignoreParentGroups() ? 1.0f : inherited) * g->alpha();
    }
    return inherited;
}
} // namespace

// Alpha and clip are passed by value, so a child starts from its parent's state and cannot affect
// its siblings. The element's own graphics go in before its children, which therefore cover it.
void UISystem::DrawTree(RectTransform& rect, UIMeshBuilder& mesh, const Canvas& canvas, float alpha, bool clipped,
                        UIRect clip)
{
    GameObject& object = rect.gameObject();
    alpha = OwnAlpha(object, alpha);
    if (alpha <= 0.0f)
        return;
    const glm::vec2 screen = screenSize();
    ApplyMask(rect, canvas, screen, clipped, clip);
    const std::size_t firstGraphic = _walkGraphics.size();
    AppendComponents(object, _walkGraphics);
    if (_walkGraphics.size() > firstGraphic)
    {
        // Applied from right to left: local to canvas first, then canvas to screen.
        mesh.SetTransform(CanvasToScreenMatrix(canvas, screen) * LocalToCanvasMatrix(rect));
        mesh.SetAlpha(alpha);
        mesh.SetClip(clipped, clip);
        for (std::size_t i = firstGraphic; i < _walkGraphics.size(); ++i)
            if (_walkGraphics[i]->isActiveAndEnabled())
                _walkGraphics[i]->Populate(mesh, *this);
    }
    _walkGraphics.resize(firstGraphic);
    const std::size_t firstChild = _walkChildren.size();
    rect.AppendChildRects(_walkChildren);
    const std::size_t endChild = _walkChildren.size();
    for (std::size_t i = firstChild; i < endChild; ++i)
        DrawTree(*_walkChildren[i], mesh, canvas, alpha, clipped, clip);
    _walkChildren.resize(firstChild);
}

void UISystem::BuildDrawList(UIDrawList& out)
{
    // Must come first, as the walk below reads the rectangles that layout sets. The canvases are
    // then asked for again, since layout callbacks may have changed them.
    ForceUpdateCanvases();
    out.Clear();
    out.screenSize = screenSize();
    UIMeshBuilder mesh(out);
    for (Canvas* canvas : canvases())
        DrawTree(*canvas->rectTransform(), mesh, *canvas, 1.0f, false, {});
}

// Lists raycast targets in drawing order, each with the screen clip in force there. An object is
// listed once however many of its graphics qualify, and without a mask it gets a rectangle so
// large that the clip test passes.
void UISystem::CollectTargets(RectTransform& rect, const Canvas& canvas, bool clipped, UIRect clip,
                              std::vector<std::pair<GameObject*, UIRect>>& out)
{
    GameObject& object = rect.gameObject();
    const glm::vec2 screen = screenSize();
    ApplyMask(rect, canvas, screen, clipped, clip);
    std::vector<UIGraphic*> graphics;
    object.GetComponents(graphics);
    for (UIGraphic* g : graphics)
        if (g->isActiveAndEnabled() && g->raycastTarget())
        {
            out.emplace_back(&object, clipped ? clip : UIRect{glm::vec2(-1e30f), glm::vec2(1e30f)});
            break;
        }
    for (RectTransform* child : rect.childRects())
        CollectTargets(*child, canvas, clipped, clip, out);
}

GameObject* UISystem::RaycastTop(glm::vec2 screenPoint)
{
    const glm::vec2 screen = screenSize();
    std::vector<Canvas*> ordered = canvases();
    for (auto c = ordered.rbegin(); c != ordered.rend(); ++c)
    {
        Canvas& canvas = **c;
        std::vector<std::pair<GameObject*, UIRect>> targets;
        CollectTargets(*canvas.rectTransform(), canvas, false, {}, targets);
        const glm::vec2 canvasPoint = ScreenToCanvas(canvas, screenPoint, screen);
        // Last drawn first, so the first object that accepts the point is the topmost.
        for (auto t = targets.rbegin(); t != targets.rend(); ++t)
        {
            GameObject* object = t->first;
            // The clip is tested in screen space, the graphics below in the element's local space,
            // so the point is converted through the canvas in between.
            if (!t->second.Contains(screenPoint) || !CanvasGroup::BlocksRaycasts(*object))
                continue;
            const RectTransform* rect = object->GetComponent<RectTransform>();
            if (rect == nullptr)
                continue;
            const glm::vec2 local = rect->CanvasToLocal(canvasPoint);
            std::vector<UIGraphic*> graphics;
            object->GetComponents(graphics);
            // The list holds only the object, so its graphics are gathered again; one hit among
            // them is enough.
            for (const UIGraphic* g : graphics)
                if (g->isActiveAndEnabled() && g->raycastTarget() && g->HitTest(local))
                    return object;
        }
    }
    return nullptr;
}

} // namespace sf
