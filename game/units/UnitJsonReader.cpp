/*
 * Builds the path in each reading error from the inside out: a failed check throws a bare message,
 * and each enclosing reader catches it and puts its own key in front.
 */
#include "game/units/UnitJsonReader.h"

namespace sf
{

namespace unitjson
{

void Rethrow(const std::string& key, const ContentError& error)
{
    // "expected an integer" under "hp" becomes "hp: expected an integer", then "[3].hp: …" for the
    // element, then "levelDatas[3].hp: …" for the field.
    const std::string message = error.what();
    // Array indices join without a dot ("levelDatas[3]"), names with one ("generalData.radius").
    const bool nested = !message.empty() && message.front() == '[';
    const bool hasPath = message.find(": ") != std::string::npos;
    throw ContentError(key + (nested ? "" : (hasPath ? "." : ": ")) + message);
}

void Fail(const std::string& message)
{
    throw ContentError(message);
}

void ExpectType(bool ok, const Json& value, const char* expected)
{
    if (!ok)
        throw ContentError(std::string("expected ") + expected + ", found " + DescribeJsonType(value));
}

} // namespace unitjson

// Keeps only a pointer, so `object` must outlive the reader.
UnitJsonReader::UnitJsonReader(const Json& object) : _object(&object)
{
    unitjson::ExpectType(object.is_object(), object, "an object");
    _seen.insert("$type");
}

// Has to be called after the last field is asked for.
void UnitJsonReader::Finish() const
{
    for (auto it = _object->begin(); it != _object->end(); ++it)
        if (_seen.find(it.key()) == _seen.end())
            unitjson::Fail(it.key() + ": unknown field");
}

} // namespace sf
