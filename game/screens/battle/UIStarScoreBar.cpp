/*
 * Turns a team score into a fill, a row of earned stars and a text. SetUpMarkers comes first: it
 * stores the requirements, builds the markers in the same order and resets the count of earned
 * stars. SetScore then measures each score against those requirements and moves _lastMarkerIndex
 * forward past each star reached. Markers and requirements are matched by index, and both use
 * FillFraction, so a star sits where the fill stands when it is earned.
 */
#include "game/screens/battle/UIStarScoreBar.h"

#include "engine/core/DebugEx.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/content/AppDefs.h"
#include "game/content/AssetLoader.h"
#include "game/content/TextDefs.h"
#include "game/log/DebugLoggerChannels.h"
#include "game/screens/battle/UIStarScoreBarMarker.h"

#include <fmt/format.h>

namespace sf
{

namespace
{
std::string ScoreText(int score)
{
    const std::string title =
        TextDefs::GetText(eTextType::General, eTextGeneral::Shared, "StarScoreBarTitle").value_or("");
    return title + " " + AppDefs::GetCultureTypeForNumber(score, eCultureNumberType::Number, false);
}
} // namespace

void UIStarScoreBar::RegisterType(TypeBuilder<UIStarScoreBar>& type)
{
    type.Field("_scoreText", &UIStarScoreBar::_scoreText, "the team score")
        .Field("_fillImage", &UIStarScoreBar::_fillImage, "fills with the exact score")
        .Field("_fullImage", &UIStarScoreBar::_fullImage, "fills up to the last star reached")
        .Field("_markerHolder", &UIStarScoreBar::_markerHolder, "the strip the star markers are placed along")
        .Field("_markers", &UIStarScoreBar::_markers, "marker 0, authored under the holder")
        .Field("_markerTemplate", &UIStarScoreBar::_markerTemplate, "what every further star's marker is made from");
}

const std::vector<UIStarScoreBarMarker*> UIStarScoreBar::markers() const
{
    std::vector<UIStarScoreBarMarker*> result;
    // Unset references are left out, so an index in the result need not be the star's index.
    for (const auto& marker : _markers)
        if (UIStarScoreBarMarker* found = marker.Get())
            result.push_back(found);
    return result;
}
UIText* UIStarScoreBar::scoreText() const
{
    return _scoreText.Get();
}
UIImage* UIStarScoreBar::fillImage() const
{
    return _fillImage.Get();
}
UIImage* UIStarScoreBar::fullImage() const
{
    return _fullImage.Get();
}

void UIStarScoreBar::Awake()
{
    if (UIText* text = _scoreText.Get())
        text->SetText(ScoreText(0));
}

float UIStarScoreBar::FillFraction(int score, const std::vector<int>& requirements)
{
    if (requirements.empty())
        return 0.0f;
    const int last = requirements.back();
    // Keeps a zero out of the division below.
    if (last <= 0)
        return score >= 0 ? 1.0f : 0.0f;
    // With requirements 100, 250 and 500, a score of 250 gives 0.5 and 600 gives 1.2: the result
    // is not limited to 1 here.
    return static_cast<float>(score) / static_cast<float>(last);
}

void UIStarScoreBar::SetUpMarkers(const std::vector<int>& markerScoreRequirements)
{
    _markerScoreRequirements = markerScoreRequirements;
    // -1 means no star earned yet; SetScore tests the star after this index.
    _lastMarkerIndex = -1;
    UIStarScoreBarMarker* first = _markers.empty() ? nullptr : _markers.front().Get();
    if (first == nullptr)
    {
        if (!markerScoreRequirements.empty())
            DebugEx::LogWarning(DebugLoggerChannels::kScreen,
                                fmt::format("{} has no marker 0: the stars are not shown", gameObject().Path()));
        // The requirements are already stored, so SetScore still moves the fill and the text.
        return;
    }
    _markers.resize(1);
    if (markerScoreRequirements.empty())
    {
        // No stars: no marker, and an empty bar.
        first->gameObject().SetActive(false);
        _markers.clear();
        SetScore(0);
        return;
    }
    // Copies share marker 0's parent, so the positions set below are measured in the same space.
    GameObject* parent = first->gameObject().parent();
    for (std::size_t i = 1; i < markerScoreRequirements.size(); ++i)
    {
        auto* copy = AssetLoader::InstantiateObject<UIStarScoreBarMarker>(_markerTemplate, parent);
        if (copy == nullptr)
        {
            DebugEx::LogWarning(
                DebugLoggerChannels::kScreen,
                fmt::format("{}: the marker template \"{}\" made no marker", gameObject().Path(), _markerTemplate.key));
            // Later stars stay without a marker; the markers made so far are still placed.
            break;
        }
        _markers.emplace_back(copy);
    }
    const float width = _markerHolder ? _markerHolder->size().x : 0.0f;
    // Markers never outnumber requirements, so the index fits both lists. With a width of 400 and
    // requirements 100, 250 and 500, the markers land at x 80, 200 and 400 and keep their own y.
    // Without a holder the width is 0 and all land at x 0.
    for (std::size_t i = 0; i < _markers.size(); ++i)
        if (UIStarScoreBarMarker* marker = _markers[i].Get(); marker && marker->rectTransform())
        {
            const int requirement = markerScoreRequirements[i];
            const float share = FillFraction(requirement, markerScoreRequirements);
            RectTransform& rect = *marker->rectTransform();
            rect.SetAnchoredPosition({width * share, rect.anchoredPosition().y});
        }
    // Shows the zero score, and earns at once a first star that requires 0 or less.
    SetScore(0);
}

void UIStarScoreBar::SetScore(int score)
{
    if (UIImage* fill = _fillImage.Get())
        fill->SetFillAmount(FillFraction(score, _markerScoreRequirements));
    // A loop, since one score can pass several stars. With 100, 250 and 500, a first score of 300
    // earns stars 0 and 1, stops at 500 and leaves the full image at 0.5. It stops at the first
    // star not reached, so requirements must rise. A lower score later shrinks the fill but takes
    // no star back.
    while (_lastMarkerIndex + 1 < static_cast<int>(_markers.size()) &&
           _lastMarkerIndex + 1 < static_cast<int>(_markerScoreRequirements.size()) &&
           score >= _markerScoreRequirements[static_cast<std::size_t>(_lastMarkerIndex + 1)])
    {
        ++_lastMarkerIndex;
        const auto index = static_cast<std::size_t>(_lastMarkerIndex);
        if (UIStarScoreBarMarker* marker = _markers[index].Get())
            marker->SetFilled();
        if (UIImage* full = _fullImage.Get())
            full->SetFillAmount(FillFraction(_markerScoreRequirements[index], _markerScoreRequirements));
    }
    if (UIText* text = _scoreText.Get())
        text->SetText(ScoreText(score));
}

} // namespace sf
