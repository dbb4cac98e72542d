#pragma once
// One text-entry session, the desktop's stand-in for a phone's on-screen keyboard: it takes the window's
// typed text and editing keys, keeps at most `maxCharacters` code points, and ends on Enter (done) or
// Escape (cancelled). Scripts and tests feed it the same events a window would.

#include "engine/platform/PlatformEvent.h"

#include <cstddef>
#include <string>

namespace sf
{

enum class eTextEntryStatus
{
    Visible = 0,
    Done = 1,
    Canceled = 2,
};

class TextEntrySession
{
public:
    TextEntrySession(std::string text, std::size_t maxCharacters);

    // Ignored once the session has ended.
    void Apply(const PlatformEvent& event);

    const std::string& text() const { return _text; }
    eTextEntryStatus status() const { return _status; }
    std::size_t maxCharacters() const { return _maxCharacters; }

    // Code points of valid UTF-8; each stray byte counts as one.
    static std::size_t CountCharacters(const std::string& text);

private:
    void Append(const std::string& typed);
    void EraseLast();

    std::string _text;
    std::size_t _maxCharacters = 0;
    eTextEntryStatus _status = eTextEntryStatus::Visible;
};

} // namespace sf
