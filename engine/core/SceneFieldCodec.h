#pragma once
// How a serialised field names something of its own scene document: a reference by local id to an object
// or a component on it, and content-bound events. Beside FieldCodec.h, which reads plain values.

#include "engine/core/Binding.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

#include <string>
#include <type_traits>
#include <vector>

namespace sf
{

// A reference by local id to an object of the same document, or to a component on it: the first of the
// referenced kind, or with "id#N" the N-th from 0 (an object that carries several, such as a screen's steps).
template <typename T> struct FieldCodec<Ref<T>>
{
    static void Read(Ref<T>& out, const Json& value, LoadContext& ctx)
    {
        out.Reset();
        if (value.is_null())
            return;
        detail::ExpectType(value.is_string(), value, "the id of an object in this document", ctx);
        std::string id = value.get<std::string>();
        if (id.empty())
            return;
        std::size_t index = 0;
        if (const std::size_t hash = id.find('#'); hash != std::string::npos)
        {
            const std::string number = id.substr(hash + 1);
            detail::ExpectType(!number.empty() && number.find_first_not_of("0123456789") == std::string::npos, value,
                               "\"id\" or \"id#N\" with N a component index", ctx);
            index = static_cast<std::size_t>(std::stoul(number));
            id.resize(hash);
        }
        ctx.Defer(
            [&out, id, index, &ctx](const std::string& where)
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
                    std::vector<T*> components;
                    object->GetComponents(components);
                    if (index >= components.size())
                        throw ContentError(
                            where + ": object \"" + id + "\" has " +
                            (index == 0 ? std::string("no component") : "no component " + std::to_string(index)) +
                            " of the referenced kind");
                    out = Ref<T>(components[index]);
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
