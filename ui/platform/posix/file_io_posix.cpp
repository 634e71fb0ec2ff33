// Reading a whole file on POSIX systems. Names built for Windows use "\" between
// folders; it is read as "/" here so the same names work in tests on Linux.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "ui/platform/file_io.h"

namespace ui {

namespace {

std::nullopt_t Failed(FileFailure* why, FileFailure::Kind kind, int system_error) {
  if (why) *why = {kind, system_error};
  return std::nullopt;
}

}  // namespace

std::optional<std::vector<uint8_t>> ReadWholeFile(const std::string& file_name, FileFailure* why) {
  std::string path = file_name;
  std::replace(path.begin(), path.end(), '\\', '/');
  // Not blocking: opening a pipe that no one writes would wait for good, and
  // a picture that hangs must not stop the scene. Only regular files are read.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return Failed(why, FileFailure::Kind::kOpen, errno);
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    const int error = errno;
    const bool folder = S_ISDIR(info.st_mode);
    ::close(fd);
    if (info.st_mode == 0) return Failed(why, FileFailure::Kind::kRead, error);
    return Failed(why, folder ? FileFailure::Kind::kFolder : FileFailure::Kind::kSpecial, 0);
  }
  std::vector<uint8_t> bytes(static_cast<size_t>(info.st_size));
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t got = ::read(fd, bytes.data() + done, bytes.size() - done);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      const int error = errno;
      ::close(fd);
      return Failed(why, FileFailure::Kind::kRead, error);
    }
    if (got == 0) break;  // the file shrank under us: keep what was read
    done += static_cast<size_t>(got);
  }
  ::close(fd);
  bytes.resize(done);
  return bytes;
}

}  // namespace ui
