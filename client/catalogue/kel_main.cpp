// The program file kel.BAB runs the catalogue.
#include "client/catalogue/catalogue_program.h"

SYS_MAIN_PROGRAM(client::kKelCatalogue)
