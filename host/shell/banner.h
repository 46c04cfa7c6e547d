// What the host writes on the text screen before it starts the client, and
// the usage text of a bad command line.
#pragma once

namespace host {

void show_banner();
void show_usage(const char* software_name);

}  // namespace host
