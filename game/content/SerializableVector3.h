#pragma once
// Three floats that content and records store as {"x": .., "y": .., "z": ..}; converts to and from the
// engine's vector. Where a record may hold none, it keeps a std::optional of this.

#include "game/content/InfoTypeRegistry.h"

#include <glm/vec3.hpp>

#include <string>

namespace sf
{

struct SerializableVector3
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    static void RegisterInfoType(InfoTypeBuilder<SerializableVector3>& type);

    SerializableVector3() = default;
    SerializableVector3(float xValue, float yValue, float zValue) : x(xValue), y(yValue), z(zValue) {}
    SerializableVector3(const glm::vec3& v) : x(v.x), y(v.y), z(v.z) {}
    operator glm::vec3() const { return {x, y, z}; }

    static SerializableVector3 zero() { return {}; }

    friend SerializableVector3 operator+(const SerializableVector3& a, const SerializableVector3& b)
    {
        return {a.x + b.x, a.y + b.y, a.z + b.z};
    }
    friend SerializableVector3 operator-(const SerializableVector3& a, const SerializableVector3& b)
    {
        return {a.x - b.x, a.y - b.y, a.z - b.z};
    }
    // Exact comparison of the three components.
    friend bool operator==(const SerializableVector3&, const SerializableVector3&) = default;

    // "Vector3Obj (x: 1, y: 2.5, z: 0)"
    std::string ToString() const;
};

} // namespace sf
