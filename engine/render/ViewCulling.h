#pragma once
// Whether a box can show through a camera: the renderer skips what lies wholly outside a view, since a
// software driver pays for every vertex it is handed whether or not it lands on screen.

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace sf
{

// Whether every corner of the box from `low` to `high` lies beyond one and the same side of the clip volume
// of `clip` (a projection times a view, times a model for a box in the model's own space). It may answer no
// for a box that only nearly shows, never yes for one that shows.
bool BoxOutsideView(const glm::mat4& clip, glm::vec3 low, glm::vec3 high);

} // namespace sf
