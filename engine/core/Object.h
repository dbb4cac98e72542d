#pragma once
// The base of everything that lives in a scene (objects and components): a handle that expires when the
// object is deleted, and a typed weak reference to it.

#include "engine/core/Handle.h"

#include <type_traits>

namespace sf
{

class Object
{
public:
    Object() : _handleId(HandleTable::Allocate(this)) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { HandleTable::Release(_handleId); }

    HandleId handleId() const { return _handleId; }

private:
    HandleId _handleId;
};

// A weak reference: Get() answers null once the target has been deleted.
template <typename T> class Ref
{
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target)
    {
        if (target != nullptr)
            _id = static_cast<const Object*>(target)->handleId();
    }

    T* Get() const
    {
        Object* object = HandleTable::Resolve(_id);
        if constexpr (std::is_base_of_v<Object, T>)
            return static_cast<T*>(object);
        else
            return dynamic_cast<T*>(object);
    }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    HandleId handleId() const { return _id; }
    void Reset() { _id = {}; }

    friend bool operator==(const Ref& a, const Ref& b) { return a._id == b._id; }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    HandleId _id;
};

} // namespace sf
