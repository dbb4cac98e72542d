#pragma once
// Files that survive a crash or a power cut mid-write: the bytes go to a temporary file that is flushed
// to the disk and then renamed over the old one, so a reader sees the old file or the new one, never half.

#include <filesystem>
#include <string>

namespace sf
{

// Writes all bytes to path and forces them to the disk; throws std::system_error naming the path.
void WriteDurably(const std::string& path, const std::string& bytes);
// Flushes the folder itself, so that a rename in it survives a power cut.
void SyncFolder(const std::filesystem::path& folder);
// WriteDurably to "<path>.tmp", rename it over path, then SyncFolder.
void ReplaceFileDurably(const std::filesystem::path& path, const std::string& bytes);

} // namespace sf
