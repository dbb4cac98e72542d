/*
 * Checks a mesh's arrays against each other and words the first mismatch found, leaving later ones
 * unreported.
 */
#include "engine/render/Mesh.h"

#include <fmt/format.h>

#include <algorithm>

namespace sf
{

std::string Mesh::Problem() const
{
    if (normals.size() != positions.size() || colors.size() != positions.size())
        return fmt::format("{} positions, {} normals and {} colours; each vertex needs one of each", positions.size(),
                           normals.size(), colors.size());
    if (indices.size() % 3 != 0)
        return fmt::format("{} indices is not a whole number of triangles", indices.size());
    const auto largest = std::max_element(indices.begin(), indices.end());
    // max_element returns end() when there are no indices, so an empty mesh passes. With 4
    // vertices, index 3 passes and 4 does not.
    if (largest != indices.end() && *largest >= positions.size())
        return fmt::format("index {} is past the last of {} vertices", *largest, positions.size());
    return {};
}

} // namespace sf
