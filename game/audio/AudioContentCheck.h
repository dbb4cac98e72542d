#pragma once
// The sounds of the catalog: every file of type "Audio" is Ogg Vorbis with samples, and every named sound
// (each effect, the soundtrack, the sea) has its "{name}Audio" clip.

namespace sf
{

class ContentCheckRegistry;

void RegisterAudioContentChecks(ContentCheckRegistry& registry);

} // namespace sf
