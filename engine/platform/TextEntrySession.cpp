/*
 * Keeps a line of UTF-8 text edited by window events until Enter, Escape or Back ends the session.
 * Typed text and the starting text both pass through Append, so the same filter and limit apply to
 * each. Erasing and counting work on whole code points by telling continuation bytes from lead
 * bytes.
 */
#include "engine/platform/TextEntrySession.h"

namespace sf
{
namespace
{
bool IsContinuation(unsigned char byte)
{
    return (byte & 0xc0) == 0x80;
}
} // namespace

TextEntrySession::TextEntrySession(std::string text, std::size_t maxCharacters) : _maxCharacters(maxCharacters)
{
    // The limit is already set by the initializer list, so a starting text that is too long is cut
    // here.
    Append(text);
}

std::size_t TextEntrySession::CountCharacters(const std::string& text)
{
    std::size_t count = 0;
    for (const char c : text)
        if (!IsContinuation(static_cast<unsigned char>(c)))
            ++count;
    return count;
}

void TextEntrySession::Apply(const PlatformEvent& event)
{
    if (_status != eTextEntryStatus::Visible)
        return;
    if (event.type == ePlatformEventType::TextInput)
    {
        Append(event.text);
        return;
    }
    if (event.type != ePlatformEventType::KeyDown)
        return;
    switch (event.key)
    {
    case eKey::Enter:
        _status = eTextEntryStatus::Done;
        break;
    case eKey::Escape:
    case eKey::Back:
        _status = eTextEntryStatus::Canceled;
        break;
    case eKey::Backspace:
        EraseLast();
        break;
    default:
        break;
    }
}

void TextEntrySession::Append(const std::string& typed)
{
    // Whole code points only, so a limit never cuts one in half.
    std::size_t count = CountCharacters(_text);
    for (std::size_t i = 0; i < typed.size();)
    {
        std::size_t end = i + 1;
        // Bytes i up to end form one code point: "é" (c3 a9) moves end on by two.
        while (end < typed.size() && IsContinuation(static_cast<unsigned char>(typed[end])))
            ++end;
        const auto lead = static_cast<unsigned char>(typed[i]);
        // Control characters (a pasted newline or tab) are not part of a one-line name.
        const bool isControl = end == i + 1 && (lead < 0x20 || lead == 0x7f);
        if (!isControl)
        {
            // The rest of the typed text is dropped; what already fitted stays.
            if (count >= _maxCharacters)
                return;
            _text.append(typed, i, end - i);
            ++count;
        }
        i = end;
    }
}

void TextEntrySession::EraseLast()
{
    // Pops continuation bytes until a lead or ASCII byte has gone, so "é" takes two passes. Empty
    // text is left alone.
    while (!_text.empty())
    {
        const auto last = static_cast<unsigned char>(_text.back());
        _text.pop_back();
        if (!IsContinuation(last))
            return;
    }
}

} // namespace sf
