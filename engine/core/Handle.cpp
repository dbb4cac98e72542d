/*
 * Keeps a per-thread table of object slots and hands out handles made of a slot index and a
 * generation. Allocate reuses a freed index before it grows the table. Release moves the
 * generation on, so handles to the old object stop matching when the slot is used again.
 */
#include "engine/core/Handle.h"

namespace sf
{

std::vector<HandleTable::Slot>& HandleTable::Slots()
{
    // Slot 0 stays unused so that a zeroed handle is null.
    thread_local std::vector<Slot> slots(1);
    return slots;
}

std::size_t& HandleTable::Live()
{
    thread_local std::size_t live = 0;
    return live;
}

std::vector<std::uint32_t>& HandleTable::FreeList()
{
    thread_local std::vector<std::uint32_t> free;
    return free;
}

HandleId HandleTable::Allocate(Object* object)
{
    auto& _slots = Slots();
    auto& _free = FreeList();
    std::uint32_t index;
    if (!_free.empty())
    {
        index = _free.back();
        _free.pop_back();
    }
    else
    {
        index = static_cast<std::uint32_t>(_slots.size());
        _slots.emplace_back();
    }
    _slots[index].object = object;
    // Growing the vector can move its storage, so the pointer and count Resolve reads are
    // refreshed here. Release edits slots in place and needs no refresh.
    _resolveSlots = _slots.data();
    _resolveCount = _slots.size();
    ++Live();
    return HandleId{index, _slots[index].generation};
}

void HandleTable::Release(HandleId id)
{
    auto& _slots = Slots();
    // A second release of the same handle fails the generation test, so its index is not queued
    // twice.
    if (!id || id.index >= _slots.size() || _slots[id.index].generation != id.generation)
        return;
    Slot& slot = _slots[id.index];
    slot.object = nullptr;
    // Generation 0 is reserved for null handles.
    if (++slot.generation == 0)
        slot.generation = 1;
    FreeList().push_back(id.index);
    --Live();
}

std::size_t HandleTable::liveCount()
{
    return Live();
}

} // namespace sf
