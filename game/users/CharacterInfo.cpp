/*
 * Ties the content names "id" and "portraitReference" to private members that have no setters,
 * with a description each.
 */
#include "game/users/CharacterInfo.h"

namespace sf
{

void CharacterInfo::RegisterInfoType(InfoTypeBuilder<CharacterInfo>& type)
{
    type.Field("id", &CharacterInfo::_id, "the character id, also its text id in the Character table")
        .Field("portraitReference", &CharacterInfo::_portraitReference, "the portrait sprite shown beside its lines");
}

} // namespace sf
