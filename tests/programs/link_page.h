// The link page of a program that runs as a child process, mapped a second
// time from the descriptor its environment names: a test program writes its
// own messages on it, past what its runtime would send.
#pragma once

#include <sys/mman.h>

#include <cstdio>
#include <cstdlib>

#include "sys/link/link_channel.h"

inline sys::link::Page* map_link_page() {
  int memory_fd = -1;
  int link_fd = -1;
  const char* link = std::getenv(sys::link::kLinkEnvironment);
  if (link == nullptr || std::sscanf(link, "%d,%d", &memory_fd, &link_fd) != 2) return nullptr;
  void* p = mmap(nullptr, sizeof(sys::link::Page), PROT_READ | PROT_WRITE, MAP_SHARED, link_fd, 0);
  return p == MAP_FAILED ? nullptr : static_cast<sys::link::Page*>(p);
}
