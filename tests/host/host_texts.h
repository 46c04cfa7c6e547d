// What the host writes on DOS standard output, as DOS receives it (code page
// 437, CR LF line ends), and as the headless runner's console mirror shows it.
#pragma once

#include <string>

#include "front/runner/screen_text.h"
#include "host/shell/banner_settings.h"

namespace host_test {

inline const std::string kUsageText =
    "\r\n"
    "\r\n"
    "Commande de lancement du logiciel :\r\n"
    "\r\n"
    ">kel_em { <options> }\r\n"
    "options : /HRC mode Hercules forc\x82,\r\n"
    "          /CGA mode CGA forc\x82,\r\n"
    "          /EGA mode EGA forc\x82,\r\n"
    "          /B fonctionnement graphique sans les bavures du MO5,\r\n"
    "          /Q utilisation d'une imprimante 24 aiguilles,\r\n"
    "          /LPTi utilisation de l'imprimante LPTi,\r\n"
    "          /NB fonctionnement monochrome,\r\n"
    "          /NM fonctionnement sans souris.\r\n"
    "\r\n";

inline const std::string kNotFoundMessage = "Chemin d'acc\x8As ou fichier non trouv\x82.\r\n";
inline const std::string kBadFormatMessage = "Erreur dans le format d'exec.\r\n";
inline const std::string kPressAKey = "Taper sur une touche pour poursuivre.\r\n";

// A build-time text without the line ends it may carry at its end.
inline std::string without_line_ends(std::string s) {
  while (!s.empty() && s.back() == '\n') s.pop_back();
  return s;
}

// An empty line, the installation line, an empty line, the version line, an
// empty line, then the credits: an empty line after the first, two after the
// third.
inline std::string banner_text() {
  return "\r\n"
         "Emulateur du MO5 Thomson install\x82.\r\n"
         "\r\n"
         "Version 1.16 pour " KEL_EM_DEDICATION
         "\r\n"
         "\r\n" +
         without_line_ends(KEL_EM_CREDIT_1) + "\r\n\r\n" + without_line_ends(KEL_EM_CREDIT_2) +
         "\r\n" + without_line_ends(KEL_EM_CREDIT_3) + "\r\n\r\n\r\n";
}

// What the console mirror of a headless run makes of DOS text: UTF-8, LF
// line ends.
inline std::string as_console(const std::string& dos_text) {
  std::string s;
  for (const char c : dos_text) {
    if (c == '\n') {
      s += c;
    } else if (c != '\r') {
      s += front::cp437_to_utf8(uint8_t(c));
    }
  }
  return s;
}

}  // namespace host_test
