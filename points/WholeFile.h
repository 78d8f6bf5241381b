#pragma once
// A file's whole content in memory, for the readers that take a file in one pass.
#include <optional>
#include <string>

namespace varnix {

// The file's bytes; nothing when it cannot be opened or read (or held in memory), with the
// system's reason in `reason`.
std::optional<std::string> ReadWholeFile(const std::string& path, std::string& reason);
// The same into `content`, whose room is kept: a reader that reads file after file into one
// buffer neither fills nor faults in fresh memory each time. False (content then unspecified)
// when the file cannot be read.
bool ReadWholeFileInto(const std::string& path, std::string& content, std::string& reason);

} // namespace varnix
