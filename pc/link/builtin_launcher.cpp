/*
 * Runs a program found by its host path, first among the function bodies and then among the
 * program descriptions, and reports a return code or, when nothing was run, a DOS error.
 */
#include "pc/link/builtin_launcher.h"

#include "pc/runtime/program_runtime.h"

namespace pc {

namespace {
constexpr uint16_t kPspParagraphs = 16;
constexpr uint16_t kDosNotEnoughMemory = 8;
constexpr uint16_t kDosBadFormat = 11;
}  // namespace

LaunchResult BuiltinLauncher::run(const std::string& host_path, uint16_t psp_segment,
                                  uint16_t block_paragraphs) {
  LaunchResult result;
  if (const auto body = bodies_.find(host_path); body != bodies_.end()) {
    result.return_code =
        uint8_t(runtime_.run_function(host_path, body->second, psp_segment, 0).code);
    return result;
  }
  const auto it = programs_.find(host_path);
  if (it == programs_.end()) {
    result.dos_error = kDosBadFormat;
    return result;
  }
  const sys::ProgramInfo& program = *it->second;
  // The far data follows the PSP, as an executable's data follows its header.
  if (kPspParagraphs + (uint32_t{program.far_data_size} + 15) / 16 > block_paragraphs) {
    // Far data of 17 bytes rounds up to 2 paragraphs, which with the PSP's 16 needs a block of at
    // least 18.
    result.dos_error = kDosNotEnoughMemory;
    return result;
  }
  const ProgramResult ended =
      runtime_.run_program(program, psp_segment, uint16_t(psp_segment + kPspParagraphs));
  // A DOS return code is one byte, so 256 comes back as 0.
  result.return_code = uint8_t(ended.code);
  return result;
}

}  // namespace pc
