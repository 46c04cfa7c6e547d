// The machine's side of the client link: serves the requests of one program
// running as a child process, as interrupts issued by that program, and calls
// the program's own entry points back through the link.
#pragma once

#include <signal.h>
#include <sys/types.h>

#include <cstdint>
#include <map>
#include <string>

#include "sys/link/link_channel.h"

namespace pc {

class ProgramRuntime;
class RefusedCalls;

class LinkServer {
 public:
  LinkServer(ProgramRuntime& runtime, sys::link::Page* page, pid_t child, std::string name,
             RefusedCalls& refused);

  enum class Hello {
    kSaid,         // far_data_size() is the size the program needs
    kNone,         // the child died, broke the link or did not say hello in time
    kRefusedCall,  // its filter holds the child in a call (report_refused_call)
  };
  Hello await_hello();
  uint32_t far_data_size() const { return far_data_size_; }
  // The machine fault of a call the child's filter refused.
  [[noreturn]] void report_refused_call();
  // Accepts the program into its block and gives it its PSP and far data.
  void accept(uint16_t psp_segment, uint16_t far_data_segment);

  // Serves requests until the program's main returns; returns its code. A
  // child that dies or sends garbage ends the program (ProgramEnded, FFh).
  int serve();

  // Whether the child is waiting for the machine (so it can be told to end).
  bool child_waiting() const;
  void tell_to_end();
  // The child's process, which leads a process group of its own; it stays
  // unreaped when it dies, so that the group can still be ended.
  pid_t child() const { return child_; }
  // Whether the server has seen the child end.
  bool child_ended() const { return ended_; }

 private:
  sys::link::Message wait_for_child();
  // Whether the child has ended (left unreaped), and how.
  bool ended(siginfo_t* how);
  // Handles one request; returns true when it was the end of main.
  bool handle(const sys::link::Message& request, int* code);
  void reply(uint32_t a, const sys::Regs& regs);
  void callback(uint32_t number, sys::Regs& frame);
  [[noreturn]] void broken(const std::string& why);

  ProgramRuntime& runtime_;
  sys::link::Channel channel_;
  pid_t child_;
  bool ended_ = false;
  std::string name_;
  RefusedCalls& refused_;
  std::string refused_call_;
  uint32_t far_data_size_ = 0;
  uint32_t requests_ = 0;
  // The child's entry points by number, each given once.
  std::map<uint32_t, sys::FarPtr> entries_;
};

}  // namespace pc
