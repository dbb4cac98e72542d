/*
 * Projects ships onto a canvas and keeps a bar there for each overlay. The canvas part registers
 * itself as the world's service while enabled, and overlays look it up through Of. Start creates
 * the bar from its template and hands its fill image to the ship's health bar, which from then on
 * writes the fill, while LateUpdate here sets only place and visibility. Since the bar is a child
 * of the canvas and not of the ship, hiding and releasing it are this component's task.
 */
#include "game/world/units/WorldUnitUIOverlay.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UISystem.h"
#include "game/content/AssetLoader.h"
#include "game/world/units/WorldUnitUIBars.h"

namespace sf
{

void WorldUnitUICanvas::RegisterType(TypeBuilder<WorldUnitUICanvas>& type)
{
    type.Field("camera", &WorldUnitUICanvas::_camera, "the camera the ships are seen through");
}

WorldUnitUICanvas* WorldUnitUICanvas::Of(World& world)
{
    return world.service<WorldUnitUICanvas>();
}

Camera* WorldUnitUICanvas::camera() const
{
    return _camera.Get();
}

void WorldUnitUICanvas::SetCamera(Camera* camera)
{
    _camera = camera;
}

void WorldUnitUICanvas::OnEnable()
{
    world().SetService<WorldUnitUICanvas>(this);
}

void WorldUnitUICanvas::OnDisable()
{
    // Another canvas may have registered since; its registration must stay.
    if (world().service<WorldUnitUICanvas>() == this)
        world().SetService<WorldUnitUICanvas>(nullptr);
}

std::optional<glm::vec2> WorldUnitUICanvas::WorldToCanvas(const glm::vec3& worldPoint) const
{
    Camera* view = _camera.Get();
    auto* canvas = gameObject().GetComponent<Canvas>();
    UISystem* ui = UISystem::Find(world());
    if (view == nullptr || canvas == nullptr || ui == nullptr)
        return std::nullopt;
    const glm::vec2 screen = ui->screenSize();
    // A screen without height would make the aspect ratio below a division by zero.
    if (screen.x <= 0.0f || screen.y <= 0.0f)
        return std::nullopt;
    const glm::vec4 clip =
        view->ProjectionMatrix(screen.x / screen.y) * view->ViewMatrix() * glm::vec4(worldPoint, 1.0f);
    // A point behind the camera or level with it has no place on screen; dividing by a negative w
    // would mirror it into view.
    if (clip.w <= 0.0f)
        return std::nullopt;
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    // From -1..1 to pixels, with y turned over because pixels count downwards. On a 1920 by 1080
    // screen, (0.5, 0.5) becomes x = 0.75 * 1920 = 1440 and y = 0.25 * 1080 = 270.
    const glm::vec2 pixels{(ndc.x * 0.5f + 0.5f) * screen.x, (0.5f - ndc.y * 0.5f) * screen.y};
    // The canvas's scale as the next layout will have it, should the screen have changed since the last.
    canvas->Fit(screen);
    return UISystem::ScreenToCanvas(*canvas, pixels, screen);
}

void WorldUnitUIOverlay::RegisterType(TypeBuilder<WorldUnitUIOverlay>& type)
{
    type.Field("overlayTemplate", &WorldUnitUIOverlay::_overlayTemplate,
               "the bar drawn on the battle's canvas; its \"Fill\" image shows the health");
}

GameObject* WorldUnitUIOverlay::overlay() const
{
    return _overlay.Get();
}

void WorldUnitUIOverlay::Start()
{
    // A world without the battle canvas (the simulator, most tests) keeps its bars in the world only.
    WorldUnitUICanvas* canvas = WorldUnitUICanvas::Of(world());
    if (canvas == nullptr || _overlayTemplate.empty())
        return;
    GameObject* overlay = AssetLoader::InstantiateObject(_overlayTemplate, &canvas->gameObject());
    if (overlay == nullptr)
        return;
    _overlay = overlay;
    if (auto* rect = overlay->GetComponent<RectTransform>())
    {
        // With both anchors on one corner, the anchored position set each frame is an offset from
        // that corner, whatever anchors the template had.
        rect->SetAnchorMin({0.0f, 0.0f});
        rect->SetAnchorMax({0.0f, 0.0f});
    }
    GameObject* fill = overlay->FindDescendant(kFillName);
    // Inactive bars are searched too, since a bar may be hidden at this moment. If the fill object
    // has no image, null is passed and the bar in the world stays in use.
    if (auto* bar = gameObject().GetComponentInChildren<WorldUnitUIHealthBar>(true); bar && fill)
        bar->SetFillImageUi(fill->GetComponent<UIImage>());
    // Places the bar at once, so it isn't left where the template put it until the next late
    // update.
    LateUpdate();
}

void WorldUnitUIOverlay::LateUpdate()
{
    GameObject* overlay = _overlay.Get();
    WorldUnitUICanvas* canvas = WorldUnitUICanvas::Of(world());
    if (overlay == nullptr || canvas == nullptr)
        return;
    const std::optional<glm::vec2> at = canvas->WorldToCanvas(transform().position());
    // The overlay follows the ship's own bar, hidden with it.
    auto* bar = gameObject().GetComponentInChildren<WorldUnitUIHealthBar>(true);
    // A ship without a health bar shows its overlay whenever the point can be projected. This also
    // brings the overlay back after OnDisable, once late updates run again.
    overlay->SetActive(at.has_value() && (bar == nullptr || bar->isHolderShown()));
    if (at)
        if (auto* rect = overlay->GetComponent<RectTransform>())
            rect->SetAnchoredPosition(*at);
}

void WorldUnitUIOverlay::OnDisable()
{
    // The canvas is not the ship's child: a ship put away must take its bar with it.
    if (GameObject* overlay = _overlay.Get())
        overlay->SetActive(false);
}

void WorldUnitUIOverlay::OnDestroy()
{
    // The reference is weak: if the overlay went first, with its canvas for instance, there is
    // nothing left to release.
    if (GameObject* overlay = _overlay.Get())
        AssetLoader::ReleaseInstantiate(overlay);
}

} // namespace sf
