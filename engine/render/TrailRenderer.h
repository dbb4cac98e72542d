#pragma once
// A ribbon left behind a moving object (a projectile's smoke, a ship's wake): points dropped as the object
// moves at least `minVertexDistance`, each living `time` seconds of game time, drawn as a strip that faces
// the camera. Width and colour run from the head (the object, newest) to the tail (points about to expire).

#include "engine/render/ColorGradient.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"

#include <glm/glm.hpp>

#include <deque>

namespace sf
{

class TrailRenderer final : public Renderer
{
public:
    struct Point
    {
        glm::vec3 position{0.0f};
        double time = 0.0; // game time it was dropped
    };

    static void RegisterType(TypeBuilder<TrailRenderer>& type);

    // While off, no points are added; those there age out as usual.
    bool emitting() const { return _emitting; }
    void SetEmitting(bool emitting) { _emitting = emitting; }
    // Forgets every point, so a reused object does not draw a streak from where it was.
    void Clear() { _points.clear(); }

    float trailTime() const { return _time; }
    float minVertexDistance() const { return _minVertexDistance; }
    eBlendMode blend() const { return _blend; }
    // Oldest first; the head (the object itself while emitting) is not among them.
    const std::deque<Point>& points() const { return _points; }

    // Drops expired points and, while emitting, a new one where the object is; LateUpdate calls it with the
    // world's game time, after everything has moved.
    void Sample(double now);
    // Along the drawn strip, from the tail to the head.
    float Length() const;
    // The strip's width and colour at `age` = 0 (head) to 1 (tail), before the renderer's tint.
    float WidthAt(float age) const;
    glm::vec4 ColorAt(float age) const { return _colorGradient.Evaluate(age); }

    // Adds the strip, head first, to the frame's draw list, tinted by EffectiveColor().
    void Gather(DrawList& out) const;

protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    // The head: where the object is now, while emitting.
    bool HasHead() const;

    float _time = 1.0f;
    float _startWidth = 0.5f;
    float _endWidth = 0.0f;
    ColorGradient _colorGradient;
    float _minVertexDistance = 0.2f;
    bool _emitting = true;
    eBlendMode _blend = eBlendMode::Alpha;

    std::deque<Point> _points;
    double _now = 0.0;
};

} // namespace sf
