/*
 * Tracks the position of a load as text and puts it in front of error messages. PathStep objects
 * lengthen the JSON path while a nested value is read and cut it back when they go out of scope.
 * Work that must wait is stored with the position it came from and run later by RunDeferred.
 */
#include "engine/core/LoadContext.h"

namespace sf
{

std::string LoadContext::Where() const
{
    std::string where = _file;
    auto add = [&where](const std::string& part)
    {
        if (!where.empty())
            where += ": ";
        where += part;
    };
    if (!_objectPath.empty())
        add("object '" + _objectPath + "'");
    if (!_component.empty())
        add("component '" + _component + "'");
    if (!_field.empty())
        add("field '" + _field + "'");
    if (!_path.empty())
        add(_path);
    return where;
}

// Remembers the path length before the step, so nested steps must end in reverse order. A key
// "a/b" adds "/a~1b".
LoadContext::PathStep::PathStep(LoadContext& ctx, std::string_view key) : _ctx(ctx), _length(ctx._path.size())
{
    // JSON pointer escapes: "~" as "~0", "/" as "~1".
    _ctx._path += '/';
    for (char c : key)
        if (c == '~')
            _ctx._path += "~0";
        else if (c == '/')
            _ctx._path += "~1";
        else
            _ctx._path += c;
}

LoadContext::PathStep::PathStep(LoadContext& ctx, std::size_t index) : _ctx(ctx), _length(ctx._path.size())
{
    _ctx._path += '/' + std::to_string(index);
}

LoadContext::PathStep::~PathStep()
{
    _ctx._path.resize(_length);
}

void LoadContext::Fail(const std::string& message) const
{
    const std::string where = Where();
    throw ContentError(where.empty() ? message : where + ": " + message);
}

GameObject* LoadContext::FindLocal(const std::string& id) const
{
    auto it = _locals.find(id);
    return it == _locals.end() ? nullptr : it->second;
}

void LoadContext::Defer(Resolver resolver)
{
    // The location is captured now, because the object, component and field may have changed by
    // the time the resolver runs.
    _deferred.emplace_back(std::move(resolver), Where());
}

void LoadContext::RunDeferred()
{
    // Taking the list first means a resolver that calls Defer adds to a new list instead of
    // changing the one being walked.
    auto deferred = std::move(_deferred);
    _deferred.clear();
    for (auto& [resolver, where] : deferred)
    {
        try
        {
            resolver(where);
        }
        catch (const ContentError&)
        {
            // Passed on unchanged, so the stored location is added only to other exceptions.
            throw;
        }
        catch (const std::exception& e)
        {
            throw ContentError(where + ": " + e.what());
        }
    }
}

} // namespace sf
