#pragma once
// The game's text tables, by type and id. Loading the tables arrives with the content work; until then
// LoadInfos loads nothing and says so on the "Text" channel.

namespace sf
{

struct TextDefs
{
    static void LoadInfos();
};

} // namespace sf
