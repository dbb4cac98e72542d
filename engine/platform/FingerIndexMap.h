#pragma once
// Touch screens name fingers by large arbitrary ids; the game names them 0, 1, 2... A finger that lands gets
// the lowest index no finger holds, so the first thumb down is always finger 0 and a lifted thumb's index
// is reused by the next one.

#include <cstdint>
#include <map>

namespace sf
{

class FingerIndexMap
{
public:
    // The index of a finger that just landed (the one it already has if it never lifted).
    int Press(std::int64_t deviceFingerId);
    // The index of a finger that is down, or -1 for one never pressed.
    int Find(std::int64_t deviceFingerId) const;
    // Frees the finger's index; -1 for one never pressed.
    int Release(std::int64_t deviceFingerId);
    void Clear() { _indices.clear(); }
    std::size_t size() const { return _indices.size(); }

private:
    std::map<std::int64_t, int> _indices;
};

} // namespace sf
