/*
 * Routes a failed assertion to the one handler in place, after which execution carries on past the
 * check if that handler returns; with an empty handler it prints to stderr and aborts.
 */
#include "engine/core/Assert.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace sf
{

namespace
{
AssertHandler& Handler()
{
    static AssertHandler handler;
    return handler;
}
} // namespace

AssertHandler SetAssertHandler(AssertHandler handler)
{
    return std::exchange(Handler(), std::move(handler));
}

void AssertFailed(const char* expression, const char* file, int line)
{
    if (auto& handler = Handler())
    {
        handler(expression, file, line);
        return;
    }
    std::fprintf(stderr, "Assertion failed: %s (%s:%d)\n", expression, file, line);
    std::abort();
}

} // namespace sf
