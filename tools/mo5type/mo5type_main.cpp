// The program file of mo5type.
#include "tools/mo5type/mo5type.h"

SYS_MAIN_PROGRAM(mo5type::kMo5Type)
