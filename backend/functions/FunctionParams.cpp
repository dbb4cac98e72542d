/*
 * Looks up parameters by key and checks their JSON type, throwing FunctionError on a mismatch, so
 * handlers can use the values without checks of their own.
 */
#include "backend/functions/FunctionParams.h"

#include "backend/core/FunctionError.h"

namespace sf::backend
{

const Json& FunctionParams::Get(const char* key) const
{
    // The typed readers come through here, so a missing key is reported before a wrong type.
    const auto found = _parameters.find(key);
    if (found == _parameters.end())
    {
        throw FunctionError(kInvalidParameters, std::string("\"") + key + "\" is missing");
    }
    return *found;
}

std::string FunctionParams::String(const char* key) const
{
    const Json& value = Get(key);
    if (!value.is_string())
    {
        throw FunctionError(kInvalidParameters, std::string("\"") + key + "\" must be a string");
    }
    return value.get<std::string>();
}

std::int32_t FunctionParams::Int(const char* key) const
{
    const auto value = JsonInt32(Get(key));
    if (!value)
    {
        throw FunctionError(kInvalidParameters, std::string("\"") + key + "\" must be an int32");
    }
    return *value;
}

const Json& FunctionParams::Array(const char* key) const
{
    // The returned reference points into the caller's JSON, which must outlive its use.
    const Json& value = Get(key);
    if (!value.is_array())
    {
        throw FunctionError(kInvalidParameters, std::string("\"") + key + "\" must be an array");
    }
    return value;
}

} // namespace sf::backend
