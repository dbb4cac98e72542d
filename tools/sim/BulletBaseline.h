#pragma once
// A bare solver world holding the same bodies as a running world (shapes, masses, placements, triggers),
// stepped without any of our layers: what a battle tick is measured against.

#include <cstdint>
#include <memory>

namespace sf
{

class World;

class BulletBaseline
{
public:
    // Copies every enabled collider of `world` as it stands now.
    explicit BulletBaseline(World& world);
    ~BulletBaseline();
    BulletBaseline(const BulletBaseline&) = delete;
    BulletBaseline& operator=(const BulletBaseline&) = delete;

    int bodyCount() const;
    // One fixed step, the moving bodies pushed forward as ships under way are.
    void Step(float deltaTime);

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

} // namespace sf
