// Values bound to and read from SQL statements, shared by every storage backend.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace sf::backend
{

using SqlValue = std::variant<std::nullptr_t, std::int64_t, std::string>;
using SqlParams = std::vector<SqlValue>;

// One result row. PostgreSQL hands every value over as text, SQLite typed; the accessors accept both.
class SqlRow
{
public:
    explicit SqlRow(std::vector<SqlValue> values) : _values(std::move(values)) {}

    bool IsNull(std::size_t column) const;
    std::int64_t Int(std::size_t column) const;
    std::optional<std::int64_t> OptionalInt(std::size_t column) const;
    std::string Text(std::size_t column) const;
    std::size_t size() const { return _values.size(); }

private:
    std::vector<SqlValue> _values;
};

using SqlRows = std::vector<SqlRow>;

} // namespace sf::backend
