#pragma once
// Opens an address in the platform's web browser.

#include <string>

namespace sf
{

// False, with the system's reason in outError, when no browser could be asked to open it.
bool OpenInSystemBrowser(const std::string& url, std::string& outError);

} // namespace sf
