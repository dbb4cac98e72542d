/*
 * Turns the sea's settings into three sine waves and hands them, with the colours and haze, to the
 * frame's draw list. WavesOf is the one source of the wave numbers: HeightAt sums them and Gather
 * passes the same ones on, so floating things and the drawn sea agree when both are given the same
 * time. An enabled sea holds a service slot of its world, which Of reads. WaterContact works apart
 * from the sea, flattening its object's transform into an ellipse on the water.
 */
#include "engine/render/WaterSurface.h"

#include "engine/core/GameObject.h"
#include "engine/core/LoadContext.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderFieldReaders.h"

#include <fmt/format.h>

#include <cmath>

namespace sf
{
namespace
{

// Three trains crossing at odd angles, so the sea never shows a regular pattern: the main swell, a shorter
// chop across it and a long slow roll. Each is (direction in degrees, length and speed as multiples of the
// sea's, share of the height).
struct WaveTrain
{
    float degrees;
    float lengthScale;
    float speedScale;
    float share;
};
// The shares add up to 1, so the summed waves stay within half of waveHeight above or below the
// sea's level: 0.125 for the default 0.25. Changing one share means rebalancing the others to keep
// that bound.
constexpr WaveTrain kTrains[] = {{20.0f, 1.0f, 1.0f, 0.55f}, {110.0f, 0.47f, 0.8f, 0.25f}, {-45.0f, 2.3f, 1.3f, 0.2f}};

std::array<WaterWave, 3> WavesOf(const WaterSurface& sea)
{
    std::array<WaterWave, 3> waves{};
    for (std::size_t i = 0; i < waves.size(); ++i)
    {
        const WaveTrain& train = kTrains[i];
        const float radians = glm::radians(train.degrees);
        // Radians of phase per metre. The default length of 14 gives the first train about 0.449;
        // the length must not be 0.
        const float k = glm::two_pi<float>() / (sea.waveLength() * train.lengthScale);
        // Radians per second. Multiplying by k makes the speed one in metres per second whatever
        // the train's length.
        const float omega = k * sea.waveSpeed() * train.speedScale;
        // x and y hold the phase change along each ground axis, z the change over time and w the
        // amplitude. The half is there because a sine spans from -1 to 1, so trough to crest is
        // twice the amplitude.
        waves[i] = {std::cos(radians) * k, std::sin(radians) * k, omega, 0.5f * sea.waveHeight() * train.share};
    }
    return waves;
}

float ReadWidth(const Json& value, LoadContext& ctx)
{
    return render_fields::ReadAtLeast(value, ctx, 0.0f);
}

} // namespace

// The two haze distances may come in either order, so they are compared once both are read.
void WaterSurface::CheckHazeOnceRead(WaterSurface& sea, LoadContext& ctx)
{
    // The check holds `sea` by reference, so the component must stay where it is until the
    // deferred checks have run. When both distances are authored it is queued twice, which does no
    // harm.
    ctx.Defer(
        [&sea](const std::string& where)
        {
            if (sea._hazeEnd <= sea._hazeStart)
                throw ContentError(
                    fmt::format("{}: hazeEnd ({}) must be beyond hazeStart ({})", where, sea._hazeEnd, sea._hazeStart));
        });
}

void WaterSurface::RegisterType(TypeBuilder<WaterSurface>& type)
{
    // Builds a field reader for whichever colour member it is given, so the four colours share one
    // parser.
    auto color = [](glm::vec3 WaterSurface::*member)
    {
        return [member](WaterSurface& w, const Json& v, LoadContext& ctx)
        { w.*member = render_fields::ReadColor<3>(v, ctx); };
    };
    type.Field("deepColor", color(&WaterSurface::_deepColor), "[r, g, b] of open water")
        .Field("shallowColor", color(&WaterSurface::_shallowColor), "[r, g, b] by the shores")
        .Field("foamColor", color(&WaterSurface::_foamColor), "[r, g, b] of foam and wave crests")
        .Field("hazeColor", color(&WaterSurface::_hazeColor), "[r, g, b] the distance fades to")
        .Field(
            "waveHeight", [](WaterSurface& w, const Json& v, LoadContext& ctx) { w._waveHeight = ReadWidth(v, ctx); },
            "metres from trough to crest of the main swell; 0 is a flat calm")
        .Field(
            "waveLength",
            [](WaterSurface& w, const Json& v, LoadContext& ctx)
            { w._waveLength = render_fields::ReadPositive(v, ctx); },
            "metres from crest to crest")
        .Field(
            "waveSpeed", [](WaterSurface& w, const Json& v, LoadContext& ctx) { w._waveSpeed = ReadWidth(v, ctx); },
            "metres per second the crests travel")
        .Field(
            "hazeStart",
            [](WaterSurface& w, const Json& v, LoadContext& ctx)
            {
                // A file that sets only this one is checked against the default end: a start of
                // 300 fails, since the default hazeEnd is 260.
                w._hazeStart = ReadWidth(v, ctx);
                CheckHazeOnceRead(w, ctx);
            },
            "metres from the camera where the haze begins")
        .Field(
            "hazeEnd",
            [](WaterSurface& w, const Json& v, LoadContext& ctx)
            {
                w._hazeEnd = render_fields::ReadPositive(v, ctx);
                CheckHazeOnceRead(w, ctx);
            },
            "metres from the camera where only haze is left; beyond hazeStart")
        .Field(
            "glint",
            [](WaterSurface& w, const Json& v, LoadContext& ctx)
            { w._glint = render_fields::ReadBetween(v, ctx, -0.001f, 4.0f); },
            "strength of the sun's highlight, 0 for none");
}

const WaterSurface* WaterSurface::Of(const World& world)
{
    return world.service<WaterSurface>();
}

void WaterSurface::OnEnable()
{
    // A sea already in the slot keeps it; a later one does not replace it.
    if (world().service<WaterSurface>() == nullptr)
        world().SetService<WaterSurface>(this);
}

void WaterSurface::OnDisable()
{
    // Only the holder empties the slot, so disabling a sea that never got it leaves the other in
    // place.
    if (world().service<WaterSurface>() == this)
        world().SetService<WaterSurface>(nullptr);
}

float WaterSurface::HeightAt(glm::vec2 point, float time) const
{
    float height = 0.0f;
    for (const WaterWave& wave : WavesOf(*this))
        height += wave.w * std::sin(wave.x * point.x + wave.y * point.y + wave.z * time);
    return transform().position().y + height;
}

void WaterSurface::Gather(DrawList& out, float time) const
{
    if (out.water.present)
        return;
    WaterSetup& water = out.water;
    water.present = true;
    water.level = transform().position().y;
    water.time = time;
    water.waves = WavesOf(*this);
    water.deepColor = _deepColor;
    water.shallowColor = _shallowColor;
    water.foamColor = _foamColor;
    water.hazeColor = _hazeColor;
    water.hazeStart = _hazeStart;
    water.hazeEnd = _hazeEnd;
    water.glint = _glint;
}

void WaterContact::RegisterType(TypeBuilder<WaterContact>& type)
{
    type.Field(
            "radius",
            [](WaterContact& c, const Json& v, LoadContext& ctx)
            {
                // The value is stored before it is tested. The condition is written as a negated
                // "greater than" so that a NaN radius fails too.
                FieldCodec<glm::vec2>::Read(c._radius, v, ctx);
                if (!(c._radius.x > 0.0f && c._radius.y > 0.0f))
                    ctx.Fail(fmt::format("both radii must be more than 0, found [{}, {}]", c._radius.x, c._radius.y));
            },
            "[x, z] of the edge's ellipse in the object's own units")
        .Field(
            "shallowWidth",
            [](WaterContact& c, const Json& v, LoadContext& ctx) { c._shallowWidth = ReadWidth(v, ctx); },
            "metres of shallow water beyond the edge; 0 for a hull")
        .Field(
            "foamWidth", [](WaterContact& c, const Json& v, LoadContext& ctx) { c._foamWidth = ReadWidth(v, ctx); },
            "metres of foam beyond the edge");
}

void WaterContact::Gather(DrawList& out) const
{
    const glm::mat4 world = transform().localToWorldMatrix();
    const glm::vec3 centre = world[3];
    const glm::vec3 xAxis = glm::vec3(world[0]);
    const glm::vec3 zAxis = glm::vec3(world[2]);
    // Only the part of the axis that lies along the water counts, so this length carries both
    // scale and tilt: a unit axis tilted by 60 degrees gives 0.5.
    const float xLength = glm::length(glm::vec2(xAxis.x, xAxis.z));
    const float zLength = glm::length(glm::vec2(zAxis.x, zAxis.z));
    if (xLength <= 0.0f || zLength <= 0.0f)
        return; // turned on its side: it meets the sea nowhere we can draw
    // The radii are scaled by the object, while the shallow and foam widths stay as authored: a
    // radius of 1.5 on an untilted object scaled by 2 becomes 3, but a foam width of 1 remains 1.
    out.waterContacts.push_back(WaterContactSetup{{centre.x, centre.z},
                                                  glm::vec2(xAxis.x, xAxis.z) / xLength,
                                                  {_radius.x * xLength, _radius.y * zLength},
                                                  _shallowWidth,
                                                  _foamWidth});
}

} // namespace sf
