// The program file of mo5type.
#include "client/mo5type/mo5type.h"

SYS_MAIN_PROGRAM(mo5type::kMo5Type)
