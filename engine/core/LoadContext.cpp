#include "engine/core/LoadContext.h"

namespace sf
{

std::string LoadContext::Where() const
{
    std::string where = _file;
    if (!_objectPath.empty())
        where += ": object '" + _objectPath + "'";
    if (!_component.empty())
        where += ": component '" + _component + "'";
    if (!_field.empty())
        where += ": field '" + _field + "'";
    return where;
}

void LoadContext::Fail(const std::string& message) const
{
    throw ContentError(Where() + ": " + message);
}

GameObject* LoadContext::FindLocal(const std::string& id) const
{
    auto it = _locals.find(id);
    return it == _locals.end() ? nullptr : it->second;
}

void LoadContext::Defer(Resolver resolver)
{
    _deferred.emplace_back(std::move(resolver), Where());
}

void LoadContext::RunDeferred()
{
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
            throw;
        }
        catch (const std::exception& e)
        {
            throw ContentError(where + ": " + e.what());
        }
    }
}

} // namespace sf
