/*
 * Wraps one host descriptor for DOS file calls. open() and create() drop any descriptor held
 * before, and both pass the new one through keep_if_regular() before it is used. Reads and writes
 * carry their own position, so the object keeps no file pointer, and host failures become DOS
 * errors through dos_error().
 */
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

// The source is left at -1, so its destructor closes nothing.
HostFile::HostFile(HostFile&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

HostFile& HostFile::operator=(HostFile&& other) noexcept {
  // Without this test a move onto itself would close the descriptor and lose it.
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
      return kErrorFileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return kErrorPathNotFound;
    case EMFILE:
    case ENFILE:
      return kErrorTooManyOpenFiles;
    default:
      return kErrorAccessDenied;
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
  // O_NONBLOCK keeps the open from waiting on a FIFO with no partner; keep_if_regular() clears it
  // again for the file that stays.
  fd_ = ::open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY);
  if (fd_ < 0) return dos_error(errno);
  return keep_if_regular();
}

uint16_t HostFile::keep_if_regular() {
  struct stat st {};
  if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
    close();
    return kErrorAccessDenied;
  }
  ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
  return kSuccess;
}

uint16_t HostFile::create(const std::filesystem::path& path, bool read_only) {
  close();
  // O_TRUNC waits for nothing: a FIFO found here is refused before it is
  // emptied (it cannot be), a regular file is.
  fd_ = ::open(path.c_str(), O_CLOEXEC | O_RDWR | O_CREAT | O_NONBLOCK | O_NOCTTY, 0666);
  if (fd_ < 0) return dos_error(errno);
  if (const uint16_t error = keep_if_regular(); error != kSuccess) return error;
  if (::ftruncate(fd_, 0) != 0) {
    // Saved first, because close() may change errno.
    const int e = errno;
    close();
    return dos_error(e);
  }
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
    // End of file: the count returned is then smaller than asked, or 0.
    if (n == 0) break;
    done += uint32_t(n);
  }
  return done;
}

int64_t HostFile::write_at(uint32_t position, const uint8_t* from, uint32_t count) {
  // Summed in 64 bits: position FFFFFFFFh with 2 bytes would wrap to 1 in 32 bits and pass. A
  // write that ends exactly at kMaxSize is allowed.
  if (uint64_t{position} + count > kMaxSize) {
    errno = EFBIG;
    return -1;
  }
  uint32_t done = 0;
  while (done < count) {
    const ssize_t n = ::pwrite(fd_, from + done, count - done, off_t(position) + done);
    if (n < 0 && errno == EINTR) continue;
    // Bytes already written are reported as a short count; -1 means that nothing was written.
    if (n <= 0) return done > 0 ? int64_t{done} : -1;
    done += uint32_t(n);
  }
  return done;
}

bool HostFile::truncate(uint32_t size) {
  return size <= kMaxSize && ::ftruncate(fd_, off_t(size)) == 0;
}

uint32_t HostFile::size() const {
  struct stat st {};
  if (::fstat(fd_, &st) != 0) return 0;
  // Compared before narrowing, since a file of 4 GiB would otherwise become 0.
  return st.st_size > off_t{kMaxSize} ? kMaxSize : uint32_t(st.st_size);
}

}  // namespace pc::dos
