/*
 * Writes a file whole or not at all, and reads a file whole up to a size limit, with Win32 and
 * POSIX versions of the same four helpers. A write resolves a symbolic link to its target and
 * creates a uniquely named partial file beside it. It writes, flushes, and closes that file, then
 * renames it over the target. On any failure it removes the partial and returns the system's
 * reason. A read takes at most one chunk more than the limit so that an oversized file can be
 * refused without reading it through.
 */
#include "keep/whole_file.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>
#include <system_error>
#include <utility>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace lctune::keep {

namespace {

namespace fs = std::filesystem;

fs::path PathOf(const std::string& utf8) {
  // Copying the bytes into a u8string makes std::filesystem take them as UTF-8 on every system,
  // instead of in a narrow code page.
  return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

// A symbolic link keeps pointing at the file it named, which is replaced.
fs::path Target(const std::string& path) {
  fs::path target = PathOf(path);
  std::error_code ec;
  if (fs::is_symlink(target, ec)) {
    // weakly_canonical resolves every link in the path, so the rename replaces the file and leaves
    // the link in place. If resolution fails, the path is used as given.
    const fs::path resolved = fs::weakly_canonical(target, ec);
    if (!ec) return resolved;
  }
  return target;
}

// A name beside the target that no other writer picks.
fs::path PartialBeside(const fs::path& target) {
  // The generator is seeded once per process, from the clock XORed with random_device.
  // random_device may throw, and if it does the clock seed stands alone.
  static std::mt19937_64 random([] {
    std::uint64_t seed =
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    try {
      seed ^= std::random_device{}();
    } catch (...) {
      // The clock alone still differs between writers.
    }
    return seed;
  }());
  fs::path partial = target;
  // This gives, for example, "d.json.partial-123456789", with up to nine digits. Exclusive
  // creation makes a clashing name fail instead of overwriting another file.
  partial += ".partial-" + std::to_string(random() % 1000000000);
  return partial;
}

#ifdef _WIN32

std::string Reason(DWORD error) {
  wchar_t* text = nullptr;
  const DWORD flags =
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS;
  const DWORD length =
      FormatMessageW(flags, nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::string reason = "system error " + std::to_string(error);
  if (length > 0 && text != nullptr) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), nullptr, 0,
                                         nullptr, nullptr);
    reason.assign(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), reason.data(), size, nullptr,
                        nullptr);
    // Trims the system text so that "Access is denied.\r\n" becomes "Access is denied". "system
    // error N" stays as the reason if formatting fails.
    while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r' ||
                               reason.back() == '.' || reason.back() == ' ')) {
      reason.pop_back();
    }
  }
  LocalFree(text);
  return reason;
}

std::optional<std::string> WriteNew(const fs::path& partial, const fs::path&,
                                    std::string_view bytes) {
  HANDLE file = CreateFileW(partial.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return Reason(GetLastError());
  std::size_t done = 0;
  bool good = true;
  while (good && done < bytes.size()) {
    DWORD wrote = 0;
    // Writes at most 1 MiB per call, since WriteFile takes a DWORD count. Partial writes are added
    // to `done`, and the loop resumes from there.
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1 << 20));
    good = WriteFile(file, bytes.data() + done, chunk, &wrote, nullptr) != 0;
    done += wrote;
  }
  good = good && FlushFileBuffers(file) != 0;
  // The error is read before CloseHandle so that closing cannot replace the reason a write or
  // flush failed.
  const DWORD error = GetLastError();
  good = CloseHandle(file) != 0 && good;
  if (!good) return Reason(error != 0 ? error : GetLastError());
  return std::nullopt;
}

// Up to limit + 1 bytes, so that a longer file shows itself.
WholeFile ReadUpTo(const fs::path& path, std::size_t limit) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return {std::nullopt, Reason(GetLastError())};
  std::string bytes;
  char chunk[1 << 14];
  DWORD got = 0;
  bool good = true;
  // The loop stops once more than `limit` bytes are held, so it overshoots by at most one 16 KiB
  // chunk. An empty read means end of file.
  while (bytes.size() <= limit &&
         (good = ReadFile(file, chunk, sizeof chunk, &got, nullptr) != 0) && got > 0) {
    bytes.append(chunk, got);
  }
  const DWORD error = GetLastError();
  CloseHandle(file);
  if (!good) return {std::nullopt, Reason(error)};
  return {std::move(bytes), {}};
}

// Rename-over needs MoveFileExW: the C library's rename refuses an existing target.
std::optional<std::string> Replace(const fs::path& partial, const fs::path& target) {
  // MOVEFILE_WRITE_THROUGH returns only after the move has reached the disk.
  if (MoveFileExW(partial.c_str(), target.c_str(),
                  MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0) {
    return std::nullopt;
  }
  return Reason(GetLastError());
}

#else

std::string Reason(int error) {
  return std::generic_category().message(error);
}

std::optional<std::string> WriteNew(const fs::path& partial, const fs::path& target,
                                    std::string_view bytes) {
  // O_EXCL makes a clashing partial name fail instead of overwriting. The mode 0666 is narrowed by
  // the process umask.
  const int fd = ::open(partial.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return Reason(errno);
  // The file it replaces keeps its permissions.
  struct stat old {};
  // The mask 07777 keeps only permission bits. Where no target exists yet, the new file keeps its
  // umask-derived mode.
  if (::stat(target.c_str(), &old) == 0) ::fchmod(fd, old.st_mode & 07777);
  std::size_t done = 0;
  int error = 0;
  while (error == 0 && done < bytes.size()) {
    const ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
    // A short write or EINTR just loops again; only another error ends the loop.
    if (wrote < 0 && errno != EINTR) error = errno;
    if (wrote > 0) done += static_cast<std::size_t>(wrote);
  }
  // fsync comes before the rename, so the name never points at contents still unwritten. A failed
  // close is reported as well.
  if (error == 0 && ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error != 0) return Reason(error);
  return std::nullopt;
}

WholeFile ReadUpTo(const fs::path& path, std::size_t limit) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {std::nullopt, Reason(errno)};
  std::string bytes;
  char chunk[1 << 14];
  int error = 0;
  while (error == 0 && bytes.size() <= limit) {
    const ssize_t got = ::read(fd, chunk, sizeof chunk);
    if (got < 0 && errno != EINTR) error = errno;
    // A read of zero is end of file; EINTR leaves the error at 0 and reads again.
    if (got == 0) break;
    if (got > 0) bytes.append(chunk, static_cast<std::size_t>(got));
  }
  ::close(fd);
  if (error != 0) return {std::nullopt, Reason(error)};
  return {std::move(bytes), {}};
}

std::optional<std::string> Replace(const fs::path& partial, const fs::path& target) {
  // POSIX rename replaces an existing target in one step, so a reader sees the old file or the new
  // one.
  if (::rename(partial.c_str(), target.c_str()) == 0) return std::nullopt;
  return Reason(errno);
}

#endif

}  // namespace

std::optional<std::string> WriteWholeFile(const std::string& path, std::string_view bytes) {
  const fs::path target = Target(path);
  const fs::path partial = PartialBeside(target);
  std::optional<std::string> reason = WriteNew(partial, target, bytes);
  // The rename happens only after the partial was fully written and flushed.
  if (!reason) reason = Replace(partial, target);
  if (reason) {
    std::error_code ignored;
    // A removal error is ignored, so the reason returned is that of the step that failed.
    fs::remove(partial, ignored);
  }
  return reason;
}

WholeFile ReadWholeFile(const std::string& path, std::size_t limit) {
  WholeFile file = ReadUpTo(PathOf(path), limit);
  // ReadUpTo hands back more than `limit` bytes only to signal excess. With a limit of 100, a
  // 150-byte file becomes "larger than 100 bytes".
  if (file.bytes && file.bytes->size() > limit) {
    return {std::nullopt, "larger than " + std::to_string(limit) + " bytes"};
  }
  return file;
}

}  // namespace lctune::keep
