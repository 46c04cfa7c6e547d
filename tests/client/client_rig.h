// The rig of the client tests: kel_em's host runs on a fresh headless
// machine and starts, as kel.BAB, either the catalogue or a piece of client
// code that uses the binding; a ChannelRecorder watches what the client asks
// of the host and of DOS.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "channel_recorder.h"
#include "client/binding/binding_state.h"
#include "client/catalogue/catalogue_program.h"
#include "host/base/host_state.h"
#include "pc/machine.h"
#include "pc/video/picture.h"
#include "pc/video/video_adapter.h"
#include "sys/machine.h"
#include "tests/support/host_rig.h"
#include "tests/support/program_build.h"
#include "tests/support/screen_rig.h"

namespace client_test {

// The far data of a client made of test code: the binding's state alone.
struct BindingClientData {
  client::BindingState binding;
};
static_assert(client::starts_with_binding_state<BindingClientData>());

// Text rows of the emulated screen as character output would take them
// back: MO5 encoded, accented letters as their accent sequences.
using ScreenText = std::vector<std::string>;

class ClientRig : public host_test::HostRig {
 protected:
  ClientRig() {
    before_ = [this](pc::Machine& m) { recorder_.watch_dos(m); };
    recorder_.on_service([this](const sys::Regs& r) { before_service(r); });
  }

  // The host on `setup`'s machine, serving `code` as its client: the code
  // runs as a program whose far data is the binding's state. Returns the
  // run's exit status; client_result_ holds the client's end.
  int run_binding(std::function<void()> code,
                  const host_test::AdapterSetup& setup = host_test::kVga) {
    client([this, code] {
      pc::Machine& m = machine();
      recorder_.watch_services(m);
      const uint16_t psp = sys::psp_segment();
      host_psp_ = sys::peek16(sys::far_ptr(psp, 0x16));
      const uint16_t data = uint16_t(psp + 16);
      new (m.memory().bytes() + uint32_t{data} * 16) BindingClientData();
      client_result_ = programs().run_function(
          "binding client",
          [&code] {
            code();
            return 0;
          },
          psp, data, uint16_t(sizeof(BindingClientData)));
      return client_result_.code;
    });
    return run_host(setup);
  }

  // The host on `setup`'s machine with the catalogue as its client: its code
  // in the machine's process, or, in a run of the DOS builds, its DOS build
  // on the machine's processor.
  int run_catalogue(const host_test::AdapterSetup& setup = host_test::kVga) {
    if (test_programs::dos_build()) return run_dos_catalogue(setup);
    client([this] {
      pc::Machine& m = machine();
      recorder_.watch_services(m);
      const uint16_t psp = sys::psp_segment();
      host_psp_ = sys::peek16(sys::far_ptr(psp, 0x16));
      if (before_client_) before_client_();
      if (claimed_size_ == 0) {
        client_result_ = programs().run_program(client::kKelCatalogue, psp, uint16_t(psp + 16));
      } else {
        const uint16_t data = uint16_t(psp + 16);
        client::kKelCatalogue.construct_far_data(m.memory().bytes() + uint32_t{data} * 16);
        client_result_ =
            programs().run_function("kel", client::kKelCatalogue.main, psp, data, claimed_size_);
      }
      return client_result_.code;
    });
    return run_host(setup);
  }

  // Run in the client's place, as the client, just before it starts; and
  // when not 0, the catalogue claims far data of this size, more than it
  // uses, as a program too big for its memory would. Both stand in the
  // place of the catalogue's own code: tests that use them skip a run of
  // the DOS builds.
  std::function<void()> before_client_;
  uint16_t claimed_size_ = 0;
  bool runs_the_catalogues_own_code() const { return !test_programs::dos_build(); }

  // The sample module in the drive directory under a module's file name.
  void add_module(const std::string& name) {
    std::filesystem::copy_file(SAMPLE_MODULE_PATH, dir_ / name,
                               std::filesystem::copy_options::overwrite_existing);
  }

  // Called with the wait's number (0 for the first) each time the client
  // starts waiting for a key: its first service 25 after any other service.
  std::function<void(int)> on_key_wait_;

  // Called before each service call reaches the host, with its registers.
  std::function<void(const sys::Regs&)> on_service_;

  // The rows of the emulated screen, read through service 23 (recognition
  // against the base font).
  ScreenText screen_text() {
    ScreenText rows;
    for (uint8_t row = 0; row < 25; ++row) {
      std::string text;
      for (uint16_t column = 1; column <= 40; ++column) {
        sys::Regs r;
        r.si = column;
        r.cl() = row;
        const uint8_t code = recorder_.host_service(23, r).al();
        text += char(code);
        if (code == 0x16) {
          text += char(recorder_.host_service(23).al());
          text += char(recorder_.host_service(23).al());
        }
      }
      rows.push_back(text);
    }
    return rows;
  }

  // The host's planes, whichever program runs under it now.
  const host::Planes& host_planes() {
    return reinterpret_cast<const host::HostData*>(machine().memory().bytes() +
                                                   (uint32_t{host_psp_} + 16) * 16)
        ->planes;
  }

  // The index of the client's first EXEC (the host's own comes before the
  // client's first service call), or the number of events when none.
  size_t client_exec_index() const {
    const auto& events = recorder_.events();
    bool client_started = false;
    for (size_t i = 0; i < events.size(); ++i) {
      if (events[i].kind == EventKind::kService) client_started = true;
      if (client_started && events[i].kind == EventKind::kDos && events[i].in.ah() == 0x4B)
        return i;
    }
    return events.size();
  }

  pc::Picture picture() {
    pc::Picture p;
    machine().video().render(p);
    return p;
  }

  ChannelRecorder recorder_;
  pc::ProgramResult client_result_;

 private:
  // The DOS build as kel.BAB. The host's EXEC of it starts the watch of its
  // services, as the catalogue's start does in process; its return code is
  // read when the EXEC returns.
  int run_dos_catalogue(const host_test::AdapterSetup& setup) {
    std::filesystem::copy_file(test_programs::dos_build_of(KEL_CATALOGUE_PATH), dir_ / "kel.BAB",
                               std::filesystem::copy_options::overwrite_existing);
    const std::function<void(pc::Machine&)> before = before_;
    before_ = [this, before](pc::Machine& m) {
      if (before) before(m);
      const sys::FarPtr dos = m.vector(0x21);
      m.set_vector(0x21, m.add_routine("test catalogue start", [this, &m, dos](sys::Regs& f) {
        if (f.ah() != 0x4B || client_started_) {
          m.call_interrupt_handler(dos, f);
          return;
        }
        client_started_ = true;
        sys::Regs psp;
        psp.ah() = 0x62;
        m.call_interrupt_handler(dos, psp);
        host_psp_ = psp.bx;
        recorder_.watch_services(m);
        m.call_interrupt_handler(dos, f);
        sys::Regs code;
        code.ah() = 0x4D;
        m.call_interrupt_handler(dos, code);
        client_result_.code = code.al();
      }));
    };
    const int status = run_host(setup);
    before_ = before;
    return status;
  }

  int run_host(const host_test::AdapterSetup& setup) {
    setting("KEL_EM_ADAPTER", setup.machine);
    std::vector<std::string> arguments;
    if (setup.option != nullptr) arguments.push_back(setup.option);
    return run(arguments);
  }

  void before_service(const sys::Regs& r) {
    if (on_service_) on_service_(r);
    const bool poll = r.ah() == 25;
    if (poll && !polling_ && on_key_wait_) on_key_wait_(key_waits_);
    if (poll && !polling_) ++key_waits_;
    polling_ = poll;
  }

  uint16_t host_psp_ = 0;
  bool client_started_ = false;
  bool polling_ = false;
  int key_waits_ = 0;
};

}  // namespace client_test
