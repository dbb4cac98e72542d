/*
 * Holds one record per kind of screen change, with the effects it plays. Through the common base a
 * request can be asked which screen type it concerns without knowing its kind: an activation
 * stores the type itself, while the others ask the screen they refer to.
 */
#pragma once
// The requests the screen controller queues: activate a screen, deactivate, cache or uncache one.

#include "engine/core/Object.h"
#include "engine/core/SceneFieldCodec.h"
#include "game/screens/framework/ScreenBase.h"
#include "game/screens/framework/ScreenTransitionEffectTrigger.h"
#include "game/screens/framework/ScreenTypes.h"

#include <memory>

namespace sf
{

struct ScreenTransitionData
{
    virtual ~ScreenTransitionData() = default;
    virtual eScreenType GetScreenType() const { return eScreenType::None; }
};

struct ScreenTransitionActivateData final : ScreenTransitionData
{
    eScreenType sceneType = eScreenType::None;
    AssetKey sceneReference;
    std::shared_ptr<IScreenInitialiseData> initialiseData;
    ScreenEffectPtr effectIn;
    ScreenEffectPtr effectOut;
    eScreenActivationTransitionType activationTransitionType = eScreenActivationTransitionType::None;
    eScreenType GetScreenType() const override { return sceneType; }
};

// The base of the three requests about a screen already loaded.
struct ScreenTransitionScreenData : ScreenTransitionData
{
    // The reference may no longer lead to a screen when the request is read; the type then comes
    // back as None.
    Ref<ScreenBase> screen;
    eScreenType GetScreenType() const override
    {
        const ScreenBase* s = screen.Get();
        return s ? s->screenType() : eScreenType::None;
    }
};

struct ScreenTransitionDeactivateData final : ScreenTransitionScreenData
{
    ScreenEffectPtr effectOut;
};

// Caching takes the screen out of view, so it carries an out effect; uncaching brings it back and
// carries an in effect.
struct ScreenTransitionCacheData final : ScreenTransitionScreenData
{
    ScreenEffectPtr effectOut;
};

struct ScreenTransitionUncacheData final : ScreenTransitionScreenData
{
    ScreenEffectPtr effectIn;
};

} // namespace sf
