#include "pc/dos/host_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "pc/dos/dos_error.h"

namespace pc::dos {

HostFile::~HostFile() {
  close();
}

HostFile::HostFile(HostFile&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

HostFile& HostFile::operator=(HostFile&& other) noexcept {
  if (this != &other) {
    close();
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

void HostFile::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

uint16_t HostFile::dos_error(int host_errno) {
  switch (host_errno) {
    case ENOENT:
      return kFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return kPathNotFound;
    case EMFILE:
    case ENFILE:
      return kTooManyOpenFiles;
    default:
      return kAccessDenied;
  }
}

uint16_t HostFile::open(const std::filesystem::path& path, Access access) {
  close();
  int flags = O_CLOEXEC;
  switch (access) {
    case Access::kRead:
      flags |= O_RDONLY;
      break;
    case Access::kWrite:
      flags |= O_WRONLY;
      break;
    case Access::kReadWrite:
      flags |= O_RDWR;
      break;
  }
  fd_ = ::open(path.c_str(), flags);
  return fd_ < 0 ? dos_error(errno) : uint16_t{kSuccess};
}

uint16_t HostFile::create(const std::filesystem::path& path, bool read_only) {
  close();
  fd_ = ::open(path.c_str(), O_CLOEXEC | O_RDWR | O_CREAT | O_TRUNC, 0666);
  if (fd_ < 0) return dos_error(errno);
  // The read-only attribute: the handle that created the file may still write.
  if (read_only) ::fchmod(fd_, 0444);
  return kSuccess;
}

int64_t HostFile::read_at(uint32_t position, uint8_t* to, uint32_t count) {
  uint32_t done = 0;
  while (done < count) {
    const ssize_t n = ::pread(fd_, to + done, count - done, off_t(position) + done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return -1;
    if (n == 0) break;
    done += uint32_t(n);
  }
  return done;
}

int64_t HostFile::write_at(uint32_t position, const uint8_t* from, uint32_t count) {
  uint32_t done = 0;
  while (done < count) {
    const ssize_t n = ::pwrite(fd_, from + done, count - done, off_t(position) + done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return done > 0 ? int64_t{done} : -1;
    done += uint32_t(n);
  }
  return done;
}

bool HostFile::truncate(uint32_t size) {
  return ::ftruncate(fd_, off_t(size)) == 0;
}

uint32_t HostFile::size() const {
  struct stat st {};
  if (::fstat(fd_, &st) != 0) return 0;
  return uint32_t(st.st_size);
}

}  // namespace pc::dos
