#pragma once
// JSON documents keep their keys in insertion order so that loads and saves are reproducible.

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>

namespace sf
{

using Json = nlohmann::ordered_json;

// Bad content: the message names the file and the place in it.
class ContentError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The JSON type name as a reader would say it ("a number", "a string", ...).
std::string DescribeJsonType(const Json& value);

} // namespace sf
