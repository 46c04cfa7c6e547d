/*
 * Writes the start-up banner and the usage text through the console helpers. The line helper adds
 * a line end and the write helper adds none, so a newline inside a string passed to line gives an
 * extra blank line.
 */
#include "host/shell/banner.h"

#include "host/shell/banner_settings.h"
#include "host/shell/dos_console.h"
#include "host/shell/software_name.h"

namespace host {

void show_banner() {
  console::clear_screen();
  console::line("\nEmulateur du MO5 Thomson install\x82.\n");
  console::write("Version 1.16 pour ");
  console::write(KEL_EM_DEDICATION);
  console::write("\n\n");
  console::line(KEL_EM_CREDIT_1);
  console::line(KEL_EM_CREDIT_2);
  console::line(KEL_EM_CREDIT_3);
}

void show_usage(const char* software_name) {
  console::line("\n\nCommande de lancement du logiciel :\n");
  // These three writes join on one screen line: the name "abc" shows as ">abc_em { <options> }".
  console::write(">");
  console::write(software_name);
  console::write("_em { <options> }\n");
  console::line("options : /HRC mode Hercules forc\x82,");
  console::line("          /CGA mode CGA forc\x82,");
  console::line("          /EGA mode EGA forc\x82,");
  console::line("          /B fonctionnement graphique sans les bavures du MO5,");
  console::line("          /Q utilisation d'une imprimante 24 aiguilles,");
  console::line("          /LPTi utilisation de l'imprimante LPTi,");
  console::line("          /NB fonctionnement monochrome,");
  console::line("          /NM fonctionnement sans souris.\n");
}

}  // namespace host
