// Opens the store a `database` setting names: "sqlite:FILE" or a "postgresql://" / "postgres://" URL.
#pragma once

#include "backend/storage/Store.h"

#include <memory>
#include <string>

namespace sf::backend
{

struct StoreOpenOptions
{
    std::string database;
    std::size_t maxConnections = 16;
    bool sqliteSynchronousFull = true;
};

std::unique_ptr<Store> OpenStore(const StoreOpenOptions& options);

// Empty when the setting is well formed, else the reason.
std::string CheckDatabaseSetting(const std::string& database);

} // namespace sf::backend
