// Build-time settings of the banner: the dedication and the three credit
// lines, in code page 437. A build may give its own with -D.
#pragma once

#ifndef KEL_EM_DEDICATION
#define KEL_EM_DEDICATION "IBM PC et compatibles"
#endif
// The first credit ends with a line end of its own, the third with two.
#ifndef KEL_EM_CREDIT_1
#define KEL_EM_CREDIT_1 \
  "Logiciels \x82"      \
  "ducatifs du Thomson MO5 sur PC sous MS-DOS.\n"
#endif
#ifndef KEL_EM_CREDIT_2
#define KEL_EM_CREDIT_2                  \
  "H\x93te d'\x82mulation kel_em : \x82" \
  "cran, clavier, crayon optique, son, imprimante."
#endif
#ifndef KEL_EM_CREDIT_3
#define KEL_EM_CREDIT_3 "Catalogue du disque : kel.\n\n"
#endif
