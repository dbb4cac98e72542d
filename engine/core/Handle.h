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
    // Inline: every Ref dereference comes through here, many thousands of times a frame.
    static Object* Resolve(HandleId id)
    {
        if (!id || id.index >= _resolveCount)
            return nullptr;
        const Slot& slot = _resolveSlots[id.index];
        return slot.generation == id.generation ? slot.object : nullptr;
    }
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

    // The calling thread's slots as plain values, kept in step by Allocate: reading a thread_local that
    // has a constructor costs an initialisation check every time.
    static inline thread_local const Slot* _resolveSlots = nullptr;
    static inline thread_local std::size_t _resolveCount = 0;
};

} // namespace sf
