// One open database transaction. SQL uses `?` placeholders in both dialects; values are always bound, never spliced.
#pragma once

#include "backend/storage/SqlValue.h"

#include <cstdint>
#include <string_view>

namespace sf::backend
{

class StoreTransaction
{
public:
    virtual ~StoreTransaction() = default;

    virtual SqlRows Query(std::string_view sql, const SqlParams& params = {}) = 0;
    // Returns the number of rows changed.
    virtual std::int64_t Execute(std::string_view sql, const SqlParams& params = {}) = 0;
};

} // namespace sf::backend
