// A file written whole or not at all, and a file read whole. Paths are
// UTF-8, as lctune-cli receives its words on every system.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace lctune::keep {

// Writes `bytes` to a new file beside `path` (beside the file a symbolic
// link names), flushes it to the disk and renames it over `path`: a reader
// finds the old file or the new one, never a part. Where any step fails the
// new file is removed, the old one is left as it was, and the system's
// reason comes back ("Permission denied"); nothing where it was written.
std::optional<std::string> WriteWholeFile(const std::string& path, std::string_view bytes);

struct WholeFile {
  std::optional<std::string> bytes;  // none: `reason` says why
  std::string reason;
};

// The file's bytes, or the system's reason; a file of more than `limit`
// bytes is refused without reading it through.
WholeFile ReadWholeFile(const std::string& path, std::size_t limit);

}  // namespace lctune::keep
