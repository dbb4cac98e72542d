#pragma once
// Multicast events: a private Event<...> raised by its owner, a public EventSink<...> that can only subscribe.
// Listeners run in subscription order over a snapshot taken when the raise starts: one added during a raise
// waits for the next raise, one removed during a raise is still called in it.

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace sf
{

namespace detail
{
struct EventSlotBase
{
    virtual ~EventSlotBase() = default;
    virtual void Disconnect(std::uint64_t id) = 0;
};
} // namespace detail

// Move-only; disconnects its listener when dropped. Components keep these as members.
class ScopedConnection
{
public:
    ScopedConnection() = default;
    ScopedConnection(std::weak_ptr<detail::EventSlotBase> slot, std::uint64_t id) : _slot(std::move(slot)), _id(id) {}
    ScopedConnection(const ScopedConnection&) = delete;
    ScopedConnection& operator=(const ScopedConnection&) = delete;
    ScopedConnection(ScopedConnection&& other) noexcept
        : _slot(std::move(other._slot)), _id(std::exchange(other._id, 0))
    {
    }
    ScopedConnection& operator=(ScopedConnection&& other) noexcept
    {
        if (this != &other)
        {
            Disconnect();
            _slot = std::move(other._slot);
            _id = std::exchange(other._id, 0);
        }
        return *this;
    }
    ~ScopedConnection() { Disconnect(); }

    void Disconnect()
    {
        if (auto slot = _slot.lock(); slot && _id != 0)
            slot->Disconnect(_id);
        _slot.reset();
        _id = 0;
    }
    bool connected() const { return _id != 0 && !_slot.expired(); }

private:
    std::weak_ptr<detail::EventSlotBase> _slot;
    std::uint64_t _id = 0;
};

template <typename... Args> class Event;

template <typename... Args> class EventSink
{
public:
    explicit EventSink(Event<Args...>& event) : _event(&event) {}

    [[nodiscard]] ScopedConnection Subscribe(std::function<void(Args...)> listener)
    {
        return _event->Subscribe(std::move(listener));
    }

private:
    Event<Args...>* _event;
};

template <typename... Args> class Event
{
public:
    using Listener = std::function<void(Args...)>;

    Event() : _slots(std::make_shared<Slots>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;

    [[nodiscard]] ScopedConnection Subscribe(Listener listener)
    {
        const std::uint64_t id = ++_slots->nextId;
        _slots->entries.push_back({id, std::make_shared<Listener>(std::move(listener))});
        return ScopedConnection(_slots, id);
    }

    // Calls every listener subscribed before the raise began, in subscription order.
    void Raise(Args... args) const
    {
        // Keep the slots alive even if a listener destroys the owner of this event.
        auto keepAlive = _slots;
        auto snapshot = keepAlive->entries;
        for (auto& entry : snapshot)
            (*entry.listener)(args...);
    }

    std::size_t listenerCount() const { return _slots->entries.size(); }
    EventSink<Args...> sink() { return EventSink<Args...>(*this); }

private:
    struct Entry
    {
        std::uint64_t id;
        std::shared_ptr<Listener> listener;
    };
    struct Slots : detail::EventSlotBase
    {
        std::vector<Entry> entries;
        std::uint64_t nextId = 0;
        void Disconnect(std::uint64_t id) override
        {
            std::erase_if(entries, [id](const Entry& e) { return e.id == id; });
        }
    };
    std::shared_ptr<Slots> _slots;
};

} // namespace sf
