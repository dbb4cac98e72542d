#pragma once
// How a serialised field names something of its own scene document: a reference by local id to an object
// or a component on it, and content-bound events. Beside FieldCodec.h, which reads plain values.

#include "engine/core/Binding.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

#include <string>
#include <type_traits>

namespace sf
{

// A reference by local id to an object of the same document, or to a component on it.
template <typename T> struct FieldCodec<Ref<T>>
{
    static void Read(Ref<T>& out, const Json& value, LoadContext& ctx)
    {
        out.Reset();
        if (value.is_null())
            return;
        detail::ExpectType(value.is_string(), value, "the id of an object in this document", ctx);
        const std::string id = value.get<std::string>();
        if (id.empty())
            return;
        ctx.Defer(
            [&out, id, &ctx](const std::string& where)
            {
                GameObject* object = ctx.FindLocal(id);
                if (object == nullptr)
                    throw ContentError(where + ": no object has the id \"" + id + "\"");
                if constexpr (std::is_same_v<T, GameObject>)
                {
                    out = Ref<T>(object);
                }
                else
                {
                    T* component = object->GetComponent<T>();
                    if (component == nullptr)
                        throw ContentError(where + ": object \"" + id + "\" has no component of the referenced kind");
                    out = Ref<T>(component);
                }
            });
    }
};

BindingValue ReadBindingValue(const Json& value, LoadContext& ctx);

template <> struct FieldCodec<PersistentEvent>
{
    static void Read(PersistentEvent& out, const Json& value, LoadContext& ctx);
};

} // namespace sf
