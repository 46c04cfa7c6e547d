/*
 * Writes the host's French texts through messages, with accents as code page 437 bytes (\x82 is
 * é). show_banner clears the screen first, while show_usage adds to what is there.
 */
#include "host/shell/banner.h"

#include "host/shell/banner_settings.h"
#include "host/shell/messages.h"
#include "host/shell/software_name.h"

namespace host {

void show_banner() {
  messages::clear_screen();
  messages::line("\nEmulateur du MO5 Thomson install\x82.\n");
  messages::write("Version 1.16 pour ");
  messages::write(KEL_EM_DEDICATION);
  messages::write("\n\n");
  messages::line(KEL_EM_CREDIT_1);
  messages::line(KEL_EM_CREDIT_2);
  messages::line(KEL_EM_CREDIT_3);
}

// `software_name` comes without the suffix: "jeu" gives ">jeu_em { <options> }".
void show_usage(const char* software_name) {
  messages::line("\n\nCommande de lancement du logiciel :\n");
  messages::write(">");
  messages::write(software_name);
  messages::write("_em { <options> }\n");
  // A hex escape takes in every hex digit after it, so a letter from a to f following \x82 needs a
  // split literal.
  messages::line("options : /HRC mode Hercules forc\x82,");
  messages::line("          /CGA mode CGA forc\x82,");
  messages::line("          /EGA mode EGA forc\x82,");
  messages::line("          /B fonctionnement graphique sans les bavures du MO5,");
  messages::line("          /Q utilisation d'une imprimante 24 aiguilles,");
  messages::line("          /LPTi utilisation de l'imprimante LPTi,");
  messages::line("          /NB fonctionnement monochrome,");
  messages::line("          /NM fonctionnement sans souris.\n");
}

}  // namespace host
