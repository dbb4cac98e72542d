/*
 * Late in each update the game time goes through Sample, which trims and extends the queue of
 * points and keeps that time in _now. Gather reads _now rather than the clock, so ages match the
 * last sampling, and appends one batch and its points to the draw list. HasHead decides for both
 * Length and Gather whether the object's live position joins the stored points.
 */
#include "engine/render/TrailRenderer.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/RenderFieldReaders.h"

#include <algorithm>

namespace sf
{

void TrailRenderer::RegisterType(TypeBuilder<TrailRenderer>& type)
{
    using T = TrailRenderer;
    type.Inherits<Renderer>()
        .Field(
            "time", [](T& t, const Json& v, LoadContext& ctx) { t._time = render_fields::ReadPositive(v, ctx); },
            "seconds a point of the trail lives")
        .Field(
            "startWidth",
            [](T& t, const Json& v, LoadContext& ctx) { t._startWidth = render_fields::ReadAtLeast(v, ctx, 0); },
            "width at the head")
        .Field(
            "endWidth",
            [](T& t, const Json& v, LoadContext& ctx) { t._endWidth = render_fields::ReadAtLeast(v, ctx, 0); },
            "width at the tail, where points expire")
        .Field(
            "colorGradient",
            [](T& t, const Json& v, LoadContext& ctx) { t._colorGradient = ColorGradient::Read(v, ctx); },
            "a gradient from the head (0) to the tail (1)")
        .Field(
            "minVertexDistance",
            [](T& t, const Json& v, LoadContext& ctx) { t._minVertexDistance = render_fields::ReadPositive(v, ctx); },
            "how far the object moves before the trail drops a new point")
        .Field("emitting", &T::_emitting, "false adds no points")
        .Field(
            "blend",
            [](T& t, const Json& v, LoadContext& ctx) {
                t._blend = render_fields::ReadName<eBlendMode>(v, ctx, {"Alpha", "Additive"});
            },
            "\"Alpha\" or \"Additive\"")
        .Method("Clear", &T::Clear);
}

void TrailRenderer::OnEnable()
{
    _now = time().time;
}

void TrailRenderer::LateUpdate()
{
    Sample(time().time);
}

void TrailRenderer::Sample(double now)
{
    _now = now;
    // Points are pushed in time order, so the loop can stop at the first living one. This runs
    // before the emitting test so that a stopped trail still fades away.
    while (!_points.empty() && now - _points.front().time >= _time)
        _points.pop_front();
    if (!_emitting)
        return;
    const glm::vec3 position = transform().position();
    // The empty test comes first because back() needs a point. A long jump still adds a single
    // point.
    if (_points.empty() || glm::distance(_points.back().position, position) >= _minVertexDistance)
        _points.push_back(Point{position, now});
}

bool TrailRenderer::HasHead() const
{
    // Right after a point is dropped the object stands on it; a head there would only add a
    // segment of no length.
    return _emitting && !_points.empty() && glm::distance(_points.back().position, transform().position()) > 0.0f;
}

float TrailRenderer::Length() const
{
    float length = 0.0f;
    for (std::size_t i = 1; i < _points.size(); ++i)
        length += glm::distance(_points[i - 1].position, _points[i].position);
    if (HasHead())
        length += glm::distance(_points.back().position, transform().position());
    return length;
}

float TrailRenderer::WidthAt(float age) const
{
    return _startWidth + (_endWidth - _startWidth) * std::clamp(age, 0.0f, 1.0f);
}

void TrailRenderer::Gather(DrawList& out) const
{
    const std::size_t count = _points.size() + (HasHead() ? 1 : 0);
    if (count < 2)
        return;
    const glm::vec4 tint = EffectiveColor();
    // The batch records where its points start, so it goes in before they do, and `count` must
    // equal the number pushed below.
    out.trails.push_back(EffectBatch{out.trailPoints.size(), count, _blend});
    if (HasHead())
        out.trailPoints.push_back(TrailPoint{transform().position(), WidthAt(0.0f), ColorAt(0.0f) * tint});
    for (auto it = _points.rbegin(); it != _points.rend(); ++it)
    {
        // Subtracted as doubles, so a long-running clock loses no precision. With a life of 1, a
        // point dropped at 9.75 has age 0.25 at 10.0 and the default width there is 0.375.
        const float age = static_cast<float>((_now - it->time) / _time);
        out.trailPoints.push_back(TrailPoint{it->position, WidthAt(age), ColorAt(age) * tint});
    }
}

} // namespace sf
