// A file of the host opened for DOS: the descriptor, closed with the object.
// Descriptors are not passed on to child processes.
#pragma once

#include <cstdint>
#include <filesystem>

namespace pc::dos {

class HostFile {
 public:
  enum class Access : uint8_t { kRead, kWrite, kReadWrite };
  // The largest file DOS may make: its sizes are 32-bit numbers that DOS 3.3
  // and its programs take as signed, so no write may reach 2 GiB.
  static constexpr uint32_t kMaxSize = 0x7FFFFFFF;

  HostFile() = default;
  ~HostFile();
  HostFile(HostFile&& other) noexcept;
  HostFile& operator=(HostFile&& other) noexcept;
  HostFile(const HostFile&) = delete;
  HostFile& operator=(const HostFile&) = delete;

  // 0 or the DOS error. Only a regular file opens: anything else (a FIFO, a
  // device) is refused at once, never waited for.
  uint16_t open(const std::filesystem::path& path, Access access);
  // Creates the file, or empties it if it exists; opened for reading and writing.
  uint16_t create(const std::filesystem::path& path, bool read_only);

  bool is_open() const { return fd_ >= 0; }
  // The byte counts moved, or -1 with a host error. A write or a truncation
  // past kMaxSize does nothing and fails.
  int64_t read_at(uint32_t position, uint8_t* to, uint32_t count);
  int64_t write_at(uint32_t position, const uint8_t* from, uint32_t count);
  bool truncate(uint32_t size);
  // At most kMaxSize, however large the host's file is.
  uint32_t size() const;

  // The DOS error for the host's errno after a failed call.
  static uint16_t dos_error(int host_errno);

 private:
  void close();
  // A file just opened: kept when it is a regular file, else closed.
  uint16_t keep_if_regular();

  int fd_ = -1;
};

}  // namespace pc::dos
