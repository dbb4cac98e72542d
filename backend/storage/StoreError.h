// Failures of the database layer. A unique-key violation has its own type because callers resolve races with it.
#pragma once

#include <stdexcept>
#include <string>

namespace sf::backend
{

class StoreError : public std::runtime_error
{
public:
    explicit StoreError(const std::string& message) : std::runtime_error(message) {}
};

class UniqueViolationError : public StoreError
{
public:
    explicit UniqueViolationError(const std::string& message) : StoreError(message) {}
};

} // namespace sf::backend
