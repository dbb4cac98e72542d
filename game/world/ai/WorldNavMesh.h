#pragma once
// The arena's navigation mesh: loaded from its baked asset (fast) or baked at load from the arena's sea
// and its "Land" colliders. While it exists it is the world's NavMesh service, which path plotting and
// the random-point generator read.

#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"
#include "engine/nav/NavMesh.h"

#include <glm/vec3.hpp>

#include <string>

namespace sf
{

class World;

class WorldNavMesh final : public Component
{
public:
    // Before the generator and the paths that read it.
    static constexpr int kExecutionOrder = -200;
    static void RegisterType(TypeBuilder<WorldNavMesh>& type);

    const NavMesh& mesh() const { return _mesh; }
    const NavBuildSettings& settings() const { return _settings; }
    bool isFromBakedAsset() const { return _isFromBakedAsset; }
    const AssetKey& bakedNavMesh() const { return _bakedNavMesh; }

    // The sea rectangle and every solid box collider on the land layer under the arena's top object.
    NavGeometry CollectGeometry() const;
    std::vector<std::uint8_t> Bake() const { return NavMesh::Bake(CollectGeometry(), _settings); }
    // {"data": "<mesh bytes as text>"}, what `_bakedNavMesh` names.
    static Json BakedAssetJson(const std::vector<std::uint8_t>& data);
    // The stored mesh bytes as text, as `BakedAssetJson` wrote them; throws ContentError on a bad file.
    static std::string ReadBakedAssetText(const std::string& key);

    // The running arena's mesh, or null.
    static const NavMesh* Current(const World& world);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    glm::vec3 _seaCentre{0.0f};
    glm::vec3 _seaSize{200.0f, 0.0f, 200.0f};
    std::string _landLayer = "Land";
    NavBuildSettings _settings;
    AssetKey _bakedNavMesh;
    NavMesh _mesh;
    bool _isFromBakedAsset = false;
};

} // namespace sf
