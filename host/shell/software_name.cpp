#include "host/shell/software_name.h"

namespace host {

void software_name(const char* path, char (&name)[kSoftwareNameSize]) {
  // The name starts after the drive ("C:") and the last directory separator.
  const char* start = path;
  for (const char* p = path; *p != '\0'; ++p) {
    if (*p == ':' || *p == '\\' || *p == '/') start = p + 1;
  }
  int n = 0;
  for (const char* p = start; *p != '\0' && *p != '.' && n < kSoftwareNameSize - 1; ++p) {
    name[n++] = *p;
  }
  name[n] = '\0';
}

}  // namespace host
