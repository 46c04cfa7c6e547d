// The message the host shows for each class of EXEC error.
#include <gtest/gtest.h>

#include <string>

#include "host/shell/client_launch.h"

namespace {

TEST(LaunchErrorMessageTest, EachErrorClassHasItsMessage) {
  struct Case {
    uint16_t dos_error;
    const char* message;
  };
  const Case cases[] = {
      {2, "Chemin d'acc\x8As ou fichier non trouv\x82."},   // file not found
      {3, "Chemin d'acc\x8As ou fichier non trouv\x82."},   // path not found
      {18, "Chemin d'acc\x8As ou fichier non trouv\x82."},  // no more files
      {11, "Erreur dans le format d'exec."},
      {7, "Pas assez de m\x82moire."},  // memory arena destroyed
      {8, "Pas assez de m\x82moire."},  // not enough memory
      {9, "Pas assez de m\x82moire."},  // bad memory block
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("DOS error " + std::to_string(c.dos_error));
    EXPECT_STREQ(host::launch_error_message(c.dos_error), c.message);
  }
}

}  // namespace
