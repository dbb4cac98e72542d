// Failures that become an HTTP status at the api layer (the mapping lives in ApiRouter alone).
#pragma once

#include <stdexcept>
#include <string>

namespace sf::backend
{

enum class eDomainError
{
    InvalidRequest,
    Unauthorized,
    Forbidden,
    NotFound,
    PayloadTooLarge,
    TooManyRequests,
    // The same request id came back with other parameters.
    Conflict
};

class DomainError : public std::runtime_error
{
public:
    DomainError(eDomainError kind, const std::string& message) : std::runtime_error(message), _kind(kind) {}
    eDomainError kind() const { return _kind; }

private:
    eDomainError _kind;
};

} // namespace sf::backend
