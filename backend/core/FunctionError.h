// A logical failure of a server function: answered with HTTP 200 as {"CustomErrorCode", "CustomErrorMessage"}.
// Thrown inside the function's transaction, so nothing the function did so far is committed.
#pragma once

#include <stdexcept>
#include <string>

namespace sf::backend
{

class FunctionError : public std::runtime_error
{
public:
    FunctionError(std::string code, const std::string& message) : std::runtime_error(message), _code(std::move(code)) {}
    const std::string& code() const { return _code; }

private:
    std::string _code;
};

} // namespace sf::backend
