// The disk catalogue: it draws the menu of the activities, lets the user
// choose one, and hands over to its module; or it leaves on Escape.
#include "client/catalogue/catalogue_program.h"

#include "api/dos_memory.h"
#include "client/binding/error_numbers.h"
#include "client/binding/host_binding.h"
#include "client/catalogue/activity_table.h"
#include "client/catalogue/catalogue_data.h"
#include "client/catalogue/catalogue_screen.h"
#include "client/catalogue/critical_error.h"
#include "client/catalogue/error_report.h"
#include "client/catalogue/hand_over.h"
#include "client/catalogue/menu.h"
#include "sys/program.h"

namespace client {

namespace {

int catalogue_main() {
  // The module runs in the memory the catalogue does not need.
  if (!api::dos_resize_block(sys::psp_segment(), sys::program_paragraphs()).ok()) {
    report_client_too_big();
  }
  install_critical_error_handler();
  const uint16_t failed = host_open();
  if (failed != 0) console_failure(failed, kCreateFileCall);

  draw_catalogue();
  highlight_first_entry();
  const MenuChoice choice = run_menu();
  if (choice.action == MenuAction::kLeave) {
    screen_clear(kCatalogueTextColour, kCatalogueBackground, kCatalogueBackground);
    host_close();
    return kCatalogueLeft;
  }

  // The module takes the catalogue's place: when it has run, the catalogue
  // ends with it and never shows its menu again.
  host_close();
  const HandOver h =
      hand_over(kActivities[choice.selection].module_file, variant_of(choice.selection));
  if (h.started) return h.return_code;
  if (h.error == kModuleTooBig) report_module_too_big();
  error_report(h.error, kMenuLoopLine, kExecCall);
}

}  // namespace

SYS_DEFINE_PROGRAM(kKelCatalogue, "kel", &catalogue_main, CatalogueData);

}  // namespace client
