#pragma once
// A throw-away assets folder for one test: files are written into it, then its catalog is read.

#include "engine/assets/AssetCatalog.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace sf
{

class TempAssets
{
public:
    TempAssets()
    {
        _root = sf::testing::TestTempFolder("saltfire-units");
        std::filesystem::remove_all(_root);
        std::filesystem::create_directories(_root);
    }
    ~TempAssets() { std::filesystem::remove_all(_root); }
    TempAssets(const TempAssets&) = delete;
    TempAssets& operator=(const TempAssets&) = delete;

    void Write(const std::string& relative, const std::string& text)
    {
        const auto path = _root / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
    // A copy of the game's own unit content to break on purpose.
    void CopyUnitContent()
    {
        // The ships, the text tables that name them and the sprite atlases that draw their cards.
        for (const char* area : {"units", "texts", "ui"})
        {
            std::filesystem::remove_all(_root / area);
            std::filesystem::copy(AssetCatalog::FindDefaultRoot() / area, _root / area,
                                  std::filesystem::copy_options::recursive);
        }
        Write("catalog.json",
              R"({"assets": [], "includes": ["units/catalog.json", "texts/catalog.json", "ui/catalog.json"]})");
    }
    const std::filesystem::path& root() const { return _root; }
    std::unique_ptr<AssetCatalog> Catalog() const { return std::make_unique<AssetCatalog>(_root); }

private:
    std::filesystem::path _root;
};

} // namespace sf
