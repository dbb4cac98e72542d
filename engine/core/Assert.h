#pragma once
// Programmer errors: SF_ASSERT calls a handler that tests can swap (the default logs and aborts).

#include <functional>

namespace sf
{

using AssertHandler = std::function<void(const char* expression, const char* file, int line)>;

// Returns the previous handler. An empty handler restores the default.
AssertHandler SetAssertHandler(AssertHandler handler);
void AssertFailed(const char* expression, const char* file, int line);

} // namespace sf

#define SF_ASSERT(expression)                                                                                          \
    do                                                                                                                 \
    {                                                                                                                  \
        if (!(expression))                                                                                             \
            ::sf::AssertFailed(#expression, __FILE__, __LINE__);                                                       \
    } while (false)
