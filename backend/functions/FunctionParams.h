// Strict reading of a server function's parameter object: a missing key, a wrong JSON type or a number outside
// int32 fails the call with "InvalidParameters".
#pragma once

#include "backend/core/Json.h"

#include <cstdint>
#include <string>

namespace sf::backend
{

inline constexpr const char* kInvalidParameters = "InvalidParameters";

class FunctionParams
{
public:
    explicit FunctionParams(const Json& parameters) : _parameters(parameters) {}

    std::string String(const char* key) const;
    std::int32_t Int(const char* key) const;
    const Json& Array(const char* key) const;

private:
    const Json& Get(const char* key) const;

    const Json& _parameters;
};

} // namespace sf::backend
