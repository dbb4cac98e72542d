#pragma once
// The keys of a plain data record, declared once per record type and used both to read it and, where the
// record is written, to write it. Reading is strict: a key the table does not declare, or a required key
// that is absent, is a ContentError naming the file and the JSON path ("x.json: /modes/0: unknown key
// \"rulesetKy\""). A record opts in with `static void DeclareFields(RecordFields<T>&)`; it is then read by
// FieldCodec wherever it stands.

#include "engine/core/FieldCodec.h"
#include "engine/core/Json.h"
#include "engine/core/LoadContext.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace sf
{

template <typename T> class RecordFields;

namespace detail
{
template <typename B> std::type_identity<B> DeclaringRecord(void (*)(RecordFields<B>&));
// The record whose DeclareFields T finds: T itself, or the base T takes its keys from.
template <typename T> using DeclaringRecordOf = typename decltype(DeclaringRecord(&T::DeclareFields))::type;
} // namespace detail

// A record with a key table; a derived record that declares none reads as the base whose table it finds.
template <typename T>
concept DeclaresFields = requires
{
    typename detail::DeclaringRecordOf<T>;
}
&&std::is_base_of_v<detail::DeclaringRecordOf<T>, T>;

namespace detail
{
// The declared key nearest to a misspelt one, for the error; empty when none is near.
std::string NearestKey(std::string_view key, const std::vector<std::string_view>& declared);
// `kind` names the record for readers that pick one of several ("a CharacterInfo").
[[noreturn]] void FailUnknownKey(LoadContext& ctx, const std::string& key,
                                 const std::vector<std::string_view>& declared, std::string_view kind = {});
} // namespace detail

template <typename T> class RecordFields
{
public:
    using ReadFn = std::function<void(T&, const Json&, LoadContext&)>;
    using WriteFn = std::function<void(const T&, Json&)>;
    using CheckFn = std::function<void(T&, LoadContext&)>;

    // A member of T or of one of its bases.
    template <typename F, typename B>
    requires std::is_base_of_v<B, T> RecordFields& Required(std::string key, F B::*member)
    {
        return Member(key, member, true);
    }
    template <typename F, typename B>
    requires std::is_base_of_v<B, T> RecordFields& Optional(std::string key, F B::*member)
    {
        return Member(key, member, false);
    }
    // Keys whose reading needs code: derived values, lookups.
    RecordFields& Required(std::string key, ReadFn read, WriteFn write = {})
    {
        return Add(std::move(key), true, std::move(read), std::move(write));
    }
    RecordFields& Optional(std::string key, ReadFn read, WriteFn write = {})
    {
        return Add(std::move(key), false, std::move(read), std::move(write));
    }
    // A key stored content carries and the code does not read; declared so a misspelling of it still fails.
    RecordFields& Ignored(std::string key)
    {
        return Add(std::move(key), false, [](T&, const Json&, LoadContext&) {}, {});
    }
    // The kind's name, for errors of readers that pick one of several kinds ("unknown key ... for a PerkDefs").
    RecordFields& Named(std::string kind)
    {
        _kind = std::move(kind);
        return *this;
    }
    // For records another program writes and may grow (server payloads): keys the table lacks are skipped.
    RecordFields& AcceptUnknownKeys()
    {
        _acceptUnknownKeys = true;
        return *this;
    }
    // Runs after every key is read, for rules across keys; fails through ctx.
    RecordFields& Check(CheckFn check)
    {
        _checks.push_back(std::move(check));
        return *this;
    }
    // Takes over the keys and checks a base record declares.
    template <DeclaresFields Base> RecordFields& Inherits()
    {
        static_assert(std::is_base_of_v<Base, T>);
        for (const auto& entry : RecordFields<Base>::Of()._entries)
        {
            auto read = entry.read;
            WriteFn write;
            if (entry.write)
                write = [baseWrite = entry.write](const T& in, Json& out) { baseWrite(in, out); };
            Add(
                entry.key, entry.required, [read](T& out, const Json& j, LoadContext& ctx) { read(out, j, ctx); },
                std::move(write));
        }
        for (const auto& check : RecordFields<Base>::Of()._checks)
            _checks.push_back([check](T& out, LoadContext& ctx) { check(out, ctx); });
        return *this;
    }

    // Fills `out` from an object: present keys overwrite, absent optional ones keep what `out` holds.
    // "$type" is always allowed; whoever picks the record's kind reads it.
    void Read(T& out, const Json& value, LoadContext& ctx) const
    {
        if (!value.is_object())
            ctx.Fail("expected an object, found " + DescribeJsonType(value));
        for (auto it = value.begin(); it != value.end(); ++it)
        {
            if (it.key() == "$type")
                continue;
            const Entry* entry = Find(it.key());
            if (entry == nullptr)
            {
                if (_acceptUnknownKeys)
                    continue;
                detail::FailUnknownKey(ctx, it.key(), Keys(), _kind);
            }
            LoadContext::PathStep step(ctx, it.key());
            entry->read(out, it.value(), ctx);
        }
        for (const Entry& entry : _entries)
            if (entry.required && !value.contains(entry.key))
                ctx.Fail("missing key \"" + entry.key + "\"");
        for (const CheckFn& check : _checks)
            check(out, ctx);
    }

    // Writes every key that has a writer, in declared order.
    Json Write(const T& in) const
    {
        Json out = Json::object();
        for (const Entry& entry : _entries)
            if (entry.write)
                entry.write(in, out[entry.key]);
        return out;
    }

    // The table T declares, built once.
    static const RecordFields& Of() requires DeclaresFields<T>
    {
        static const RecordFields fields = []
        {
            using Declaring = detail::DeclaringRecordOf<T>;
            RecordFields declared;
            if constexpr (std::is_same_v<Declaring, T>)
                T::DeclareFields(declared);
            else
                declared.template Inherits<Declaring>();
            return declared;
        }();
        return fields;
    }

private:
    template <typename> friend class RecordFields;

    struct Entry
    {
        std::string key;
        bool required = false;
        ReadFn read;
        WriteFn write;
    };

    template <typename F, typename B> RecordFields& Member(const std::string& key, F B::*member, bool required)
    {
        WriteFn write;
        if constexpr (requires(Json & j, const F& f) { j = f; })
            write = [member](const T& in, Json& out) { out = in.*member; };
        return Add(
            key, required,
            [member](T& out, const Json& j, LoadContext& ctx) { FieldCodec<F>::Read(out.*member, j, ctx); },
            std::move(write));
    }

    RecordFields& Add(std::string key, bool required, ReadFn read, WriteFn write)
    {
        for (Entry& entry : _entries)
            if (entry.key == key) // a derived record redeclares a base key
            {
                entry = Entry{std::move(key), required, std::move(read), std::move(write)};
                return *this;
            }
        _entries.push_back(Entry{std::move(key), required, std::move(read), std::move(write)});
        return *this;
    }

    const Entry* Find(const std::string& key) const
    {
        for (const Entry& entry : _entries)
            if (entry.key == key)
                return &entry;
        return nullptr;
    }

    std::vector<std::string_view> Keys() const
    {
        std::vector<std::string_view> keys;
        for (const Entry& entry : _entries)
            keys.push_back(entry.key);
        return keys;
    }

    std::vector<Entry> _entries;
    std::vector<CheckFn> _checks;
    bool _acceptUnknownKeys = false;
    std::string _kind;
};

template <DeclaresFields T> struct FieldCodec<T>
{
    static void Read(T& out, const Json& value, LoadContext& ctx) { RecordFields<T>::Of().Read(out, value, ctx); }
};

// A shared, immutable record, as catalogs hold them.
template <DeclaresFields T> struct FieldCodec<std::shared_ptr<const T>>
{
    static void Read(std::shared_ptr<const T>& out, const Json& value, LoadContext& ctx)
    {
        auto record = std::make_shared<T>();
        RecordFields<T>::Of().Read(*record, value, ctx);
        out = std::move(record);
    }
};

// So `json.get<T>()` reads a record through its table too; its errors carry the path but no file.
template <DeclaresFields T> void from_json(const Json& value, T& out)
{
    LoadContext ctx({}, nullptr);
    RecordFields<T>::Of().Read(out, value, ctx);
}

// Reads a whole document (or a value already cut out of one) as a record; `file` names it in errors.
template <DeclaresFields T> void ReadRecord(T& out, const Json& value, const std::string& file)
{
    LoadContext ctx(file, nullptr);
    FieldCodec<T>::Read(out, value, ctx);
}

template <DeclaresFields T> Json WriteRecord(const T& in)
{
    return RecordFields<T>::Of().Write(in);
}

} // namespace sf
