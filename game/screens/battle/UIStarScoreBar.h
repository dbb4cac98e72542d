#pragma once
// The team score on the HUD: a bar that fills towards the last star, one marker per star placed along it
// at its share of the last requirement, the part up to the last star earned, and the score as text.
// A battle without star requirements has no markers and an empty bar.

#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"

#include <vector>

namespace sf
{

class RectTransform;
class UIImage;
class UIStarScoreBarMarker;
class UIText;

class UIStarScoreBar final : public Component
{
public:
    static void RegisterType(TypeBuilder<UIStarScoreBar>& type);

    // Marker 0 is the one authored under the holder; each further star gets a copy of the marker template
    // beside it.
    void SetUpMarkers(const std::vector<int>& markerScoreRequirements);
    void SetScore(int score);

    // score ÷ the last requirement: 0 without requirements, 1 once the score is at least 0 when the last
    // requirement is not above 0.
    static float FillFraction(int score, const std::vector<int>& requirements);

    const std::vector<UIStarScoreBarMarker*> markers() const;
    int lastMarkerIndex() const { return _lastMarkerIndex; }
    UIText* scoreText() const;
    UIImage* fillImage() const;
    UIImage* fullImage() const;

protected:
    void Awake() override;

private:
    Ref<UIText> _scoreText;
    Ref<UIImage> _fillImage;
    Ref<UIImage> _fullImage;
    Ref<RectTransform> _markerHolder;
    std::vector<Ref<UIStarScoreBarMarker>> _markers;
    AssetKey _markerTemplate;
    std::vector<int> _markerScoreRequirements;
    int _lastMarkerIndex = -1;
};

} // namespace sf
