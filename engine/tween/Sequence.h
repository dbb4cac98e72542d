#pragma once
// A tween made of tweens and callbacks laid out on one timeline: Append puts a piece after everything so
// far, Join starts it with the last appended piece, Insert at a given time. The sequence owns its pieces:
// they play only through it, and killing or completing it does the same to them. Its own ease is linear.

#include "engine/tween/Tween.h"

#include <functional>
#include <vector>

namespace sf
{

class Sequence final : public Tween
{
public:
    Sequence();

    Sequence& Append(TweenPtr tween);
    Sequence& Join(TweenPtr tween);
    Sequence& Insert(float atTime, TweenPtr tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atTime, std::function<void()> callback);

    std::size_t pieceCount() const { return _items.size(); }

protected:
    void Apply(float loopTime, float eased) override;
    void Rewind() override;
    void OnKilled() override { KillPieces(); }

private:
    struct Item
    {
        float start = 0.0f;
        TweenPtr tween;
        std::function<void()> callback;
        bool fired = false;
    };

    void Place(float start, TweenPtr tween);
    void Drive(Item& item, float loopTime);
    void KillPieces();

    std::vector<Item> _items;
    float _lastAppendStart = 0.0f;
    float _lastTime = 0.0f;
};

using SequencePtr = std::shared_ptr<Sequence>;

} // namespace sf
