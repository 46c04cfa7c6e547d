// The sample module's program file.
#include "client/sample_module/sample_module.h"

SYS_MAIN_PROGRAM(client::kSampleModule)
