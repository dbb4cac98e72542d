#pragma once
// Generation-checked handles: an index and a generation, zero meaning null. A handle to a deleted object
// resolves to nothing instead of dangling.

#include <cstdint>
#include <vector>

namespace sf
{

class Object;

struct HandleId
{
    std::uint32_t index = 0;
    std::uint32_t generation = 0;

    explicit operator bool() const { return generation != 0; }
    friend bool operator==(const HandleId&, const HandleId&) = default;
};

// The table of live objects, one per thread: a world and its objects stay on the thread that made them,
// so battles on two threads never share a slot.
class HandleTable
{
public:
    static HandleId Allocate(Object* object);
    static void Release(HandleId id);
    static Object* Resolve(HandleId id);
    static std::size_t liveCount();

private:
    struct Slot
    {
        Object* object = nullptr;
        std::uint32_t generation = 1;
    };
    static std::vector<Slot>& Slots();
    static std::vector<std::uint32_t>& FreeList();
    static std::size_t& Live();
};

} // namespace sf
