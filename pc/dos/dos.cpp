#include "pc/dos/dos.h"

#include <cstdio>

#include "pc/dos/dos_error.h"
#include "pc/dos/environment.h"
#include "pc/dos/fcb_name_parser.h"
#include "pc/dos/guest_memory.h"
#include "pc/dos/psp.h"
#include "pc/machine.h"

namespace pc {

namespace {

// Device header: far pointer to the next, attribute word, strategy and
// interrupt entry offsets, the 8-character name.
constexpr uint16_t kHeaderBytes = 18;
// The far pointer takes bytes 0-3, the attribute 4-5, the two entry offsets 6-9 and the name
// 10-17: 18 bytes in all.
constexpr uint16_t kHeaderAttribute = 4;
constexpr uint16_t kHeaderName = 10;
// A header's place in the table below fixes both its address and its place in the chain, so
// device_header() can work the address out from the index.
struct DeviceHeader {
  dos::Device device;
  // Exactly 8 characters, blank padded: the copy into memory takes 8 bytes and does not look for
  // the terminating zero.
  const char* name;
  uint16_t attribute;
};
// Attribute bits: 15 character device, 0 standard input, 1 standard output,
// 2 the NUL device, 4 fast output (INT 29h), 13 output until busy.
constexpr DeviceHeader kDeviceHeaders[] = {
    {dos::Device::kNul, "NUL     ", 0x8004},
    {dos::Device::kCon, "CON     ", 0x8013},
    {dos::Device::kAux, "AUX     ", 0x8000},
    {dos::Device::kPrn, "PRN     ", 0xA000},
};

// As the answer of the default INT 24h handler, this makes write_device() give up with
// kFailOnInt24.
constexpr uint8_t kCriticalFail = 3;
constexpr uint16_t kNumberOfDrives = 5;  // A: to E:, LASTDRIVE's default

}  // namespace

// Members are built in the order the class declares them; drive_ has to come before search_, which
// keeps a reference to it.
Dos::Dos(Machine& machine, std::filesystem::path drive_directory, ProgramLauncher& launcher)
    : machine_(machine),
      launcher_(launcher),
      drive_(std::move(drive_directory), kDriveLetter),
      arena_(machine.memory(), kFirstMcb, kArenaEnd),
      console_(machine),
      printer_(machine),
      search_(drive_) {
  console_.set_break_handler([this] { control_c(); });
}

// The routines stay in the machine's table; vectors still leading to them
// are cleared, so that a later INT 21h is a machine fault, not a call into
// a DOS that has gone.
Dos::~Dos() {
  for (const auto& [vector, routine] : installed_) {
    // A vector that a program has since pointed elsewhere no longer equals the routine and is left
    // alone.
    if (machine_.vector(vector) == routine) machine_.set_vector(vector, {});
  }
}

void Dos::set_console_mirror(std::function<void(uint8_t)> mirror) {
  console_.set_mirror(std::move(mirror));
}

void Dos::fail(sys::Regs& f, uint16_t error) {
  f.ax = error;
  f.set_carry(true);
}

// The four headers fill 72 bytes from 0060:0000, well below the first arena block at 0070:0000.
// Each links to the next, 18 bytes on, and the last holds FFFF:FFFF, which ends the chain.
void Dos::install_device_headers() {
  Memory& memory = machine_.memory();
  uint16_t offset = 0;
  for (size_t i = 0; i < std::size(kDeviceHeaders); ++i, offset += kHeaderBytes) {
    const DeviceHeader& h = kDeviceHeaders[i];
    const sys::FarPtr at{offset, kDataSegment};
    const bool last = i + 1 == std::size(kDeviceHeaders);
    dos::write_far_pointer(memory, at,
                           last ? sys::FarPtr{0xFFFF, 0xFFFF}
                                : sys::FarPtr{uint16_t(offset + kHeaderBytes), kDataSegment});
    memory.write16(at.plus(kHeaderAttribute).linear(), h.attribute);
    dos::write_bytes(memory, at.plus(kHeaderName), reinterpret_cast<const uint8_t*>(h.name), 8);
  }
}

// PRN, at index 3, gives 0060:0036h. A device without a header gives 0000:0000.
sys::FarPtr Dos::device_header(dos::Device device) const {
  for (size_t i = 0; i < std::size(kDeviceHeaders); ++i) {
    if (kDeviceHeaders[i].device == device) return {uint16_t(i * kHeaderBytes), kDataSegment};
  }
  return {};
}

void Dos::install() {
  Machine& m = machine_;
  auto install_vector = [&](uint8_t vector, std::string name, RoutineTable::Fn fn) {
    const sys::FarPtr at = m.add_routine(std::move(name), std::move(fn));
    m.set_vector(vector, at);
    installed_.emplace_back(vector, at);
    return at;
  };
  install_vector(0x20, "DOS terminate (INT 20h)", [this](sys::Regs&) { terminate(0, kNormal); });
  install_vector(0x21, "DOS services (INT 21h)", [this](sys::Regs& f) { int21(f); });
  // Where a program's own code would go on after its child has ended. The
  // parent goes on from its EXEC call instead; code that jumps here ends
  // the running program.
  terminate_address_ =
      install_vector(0x22, "DOS terminate address", [this](sys::Regs&) { terminate(0, kNormal); });
  install_vector(0x23, "DOS Ctrl+C default", [this](sys::Regs&) { terminate(0, kCtrlC); });
  // The console driver takes the BIOS's Ctrl-Break interrupt.
  install_vector(0x1B, "DOS Ctrl-Break (CON)", [this](sys::Regs&) { console_.note_break(); });
  install_vector(0x24, "DOS critical error default", [](sys::Regs& f) { f.al() = kCriticalFail; });
  install_vector(0x28, "DOS idle", [](sys::Regs&) {});
  // No resident program answers: AL stays 0, "not installed".
  install_vector(0x2F, "DOS multiplex", [](sys::Regs&) {});
  install_device_headers();

  arena_.format();
  root_psp_ = arena_.allocate(dos::psp::kParagraphs, 0).segment;
  arena_.set_owner(root_psp_, root_psp_);
  arena_.set_name(root_psp_, "DOS");
  const uint16_t env = arena_.allocate(1, root_psp_).segment;
  dos::write_bytes(m.memory(), sys::FarPtr{0, env}, dos::environment::from_strings({}));

  dos::psp::Fields fields;
  fields.memory_top = uint16_t(root_psp_ + dos::psp::kParagraphs);
  fields.terminate_address = terminate_address_;
  fields.break_address = m.vector(0x23);
  fields.critical_address = m.vector(0x24);
  fields.parent = root_psp_;
  fields.environment = env;
  dos::psp::build(m.memory(), root_psp_, fields);
  current_psp_ = root_psp_;
  dta_ = dos::psp::at(root_psp_, dos::psp::kPspCommandTail);
  open_standard_handles();
}

// Only AL changes; carry stays as the caller had it. The message contains the function number, so
// different functions give different log keys.
void Dos::unknown_function(sys::Regs& f) {
  char text[64];
  std::snprintf(text, sizeof text, "INT 21h function %02Xh is not provided", f.ah());
  machine_.log().write_once(text, text);
  f.al() = 0;
}

void Dos::int21(sys::Regs& f) {
  // DOS enables interrupts on entry; the caller's flag comes back with IRET.
  machine_.set_interrupt_flag(true);
  // A handler of INT 23h or INT 24h may call DOS in turn.
  struct CallerScope {
    sys::Regs& slot;
    sys::Regs saved;
    ~CallerScope() { slot = saved; }
  } caller{break_regs_, break_regs_};
  break_regs_ = f;
  if (checks_break(f.ah())) check_break();
  Memory& memory = machine_.memory();
  switch (f.ah()) {
    case 0x00:
      terminate(0, kNormal);
    case 0x01:
    case 0x06:
    case 0x07:
    case 0x08:
    case 0x0A:
      console_input(f, f.ah());
      break;
    case 0x02:
      console_.write(f.dl());
      f.al() = f.dl();
      break;
    case 0x09:
      write_string(f);
      break;
    case 0x0B:
      input_status(f);
      break;
    case 0x0C:
      flush_and_read(f);
      break;
    case 0x0D:  // disk reset: nothing is buffered
      break;
    case 0x0E:
      f.al() = kNumberOfDrives;
      break;
    case 0x19:
      f.al() = uint8_t(drive_.number() - 1);
      break;
    case 0x1A:
      dta_ = sys::FarPtr{f.dx, f.ds};
      break;
    case 0x25:
      machine_.set_vector(f.al(), sys::FarPtr{f.dx, f.ds});
      break;
    case 0x29: {
      const dos::FcbParseResult r =
          dos::parse_fcb_name(memory, sys::FarPtr{f.si, f.ds}, sys::FarPtr{f.di, f.es}, f.al(),
                              1u << (drive_.number() - 1));
      f.al() = r.al;
      f.si = r.si;
      break;
    }
    case 0x2F:
      f.es = dta_.seg;
      f.bx = dta_.off;
      break;
    case 0x30:
      f.al() = kMajorVersion;
      f.ah() = kMinorVersion;
      f.bx = 0;
      f.cx = 0;
      break;
    case 0x33:
      if (f.al() == 0) {
        f.dl() = break_checking_ ? 1 : 0;
      } else if (f.al() == 1) {
        break_checking_ = (f.dl() & 1) != 0;
      } else if (f.al() == 2) {
        const bool old = break_checking_;
        break_checking_ = (f.dl() & 1) != 0;
        f.dl() = old ? 1 : 0;
      } else {
        f.al() = 0xFF;
      }
      break;
    case 0x35: {
      const sys::FarPtr v = machine_.vector(f.al());
      f.es = v.seg;
      f.bx = v.off;
      break;
    }
    case 0x3C:
      create_file(f);
      break;
    case 0x3D:
      open_file(f);
      break;
    case 0x3E:
      close_handle(f);
      break;
    case 0x3F:
      read_handle(f);
      break;
    case 0x40:
      write_handle(f);
      break;
    case 0x41:
      delete_file(f);
      break;
    case 0x42:
      seek_handle(f);
      break;
    case 0x44:
      ioctl(f);
      break;
    case 0x45:
      duplicate_handle(f);
      break;
    case 0x46:
      force_duplicate_handle(f);
      break;
    case 0x48:
      allocate_memory(f);
      break;
    case 0x49:
      free_memory(f);
      break;
    case 0x4A:
      resize_memory(f);
      break;
    case 0x4B:
      exec(f);
      break;
    case 0x4C:
      terminate(f.al(), kNormal);
    case 0x4D:
      return_code(f);
      break;
    case 0x4E:
      find_first(f);
      break;
    case 0x4F:
      find_next(f);
      break;
    case 0x50:
      current_psp_ = f.bx;
      break;
    case 0x51:
    case 0x62:
      f.bx = current_psp_;
      break;
    default:
      unknown_function(f);
      break;
  }
}

}  // namespace pc
