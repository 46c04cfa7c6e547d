// The program file of kelcall.
#include "client/kelcall/kelcall.h"

SYS_MAIN_PROGRAM(kelcall::kKelcall)
