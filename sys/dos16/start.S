// The real-mode side of the sys layer that C++ cannot express: the program's
// start, its interrupt entries, far calls with a full register set, and the
// memory functions the compiler calls.
//
// The compiler's code (g++ -m16) is 32-bit code run in 16-bit real mode: it
// assumes DS = ES = SS, the data segment, with the high word of ESP clear,
// and the direction flag clear. Functions are called with CALLL and take
// their arguments on the stack as 32-bit words (cdecl); EBX, ESI, EDI and
// EBP are kept across a call. FS is never used by it: the far memory
// functions use it as their scratch segment register.
//
// The layout (program.ld): the code segment at paragraph 0 of the load
// module, the data segment __text_paras paragraphs above it.

    .code16

// --- start ----------------------------------------------------------------
// DOS starts an MZ program with DS = ES = its PSP and SS:SP from the header
// (the top of the data segment, all of which the header asks DOS for).
    .section .text.start, "ax"
    .globl _start
_start:
    cli
    movw %cs, %ax
    addw $__text_paras, %ax
    movw %ax, %ss
    movl $0xFFFC, %esp
    movw %ds, %bx
    movw %ax, %ds
    movw %ax, %es
    cld
    sti
    movzwl %bx, %ebx
    pushl %ebx
    calll sys_dos16_layout          // zeroes .bss, places the far data; EAX = stack top
    addl $4, %esp
    cli
    movl %eax, %esp                 // the program's own stack, below its end
    sti
    calll sys_dos16_run             // builds the far data, runs main, ends the program

// --- interrupt entries ----------------------------------------------------
// Stub i pushes its number and joins the common entry; sys_dos16_dispatch
// calls the handler that entry_address() gave that number. The stubs are
// code and never change: which handler a number stands for is data.
    .text
    .irp i, 0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28,29,30,31
sys_dos16_stub_\i:
    pushw $\i
    jmp sys_dos16_common_entry
    .endr

// Their offsets in the code segment, for entry_address().
    .section .rodata
    .globl sys_dos16_stub_offsets
sys_dos16_stub_offsets:
    .irp i, 0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28,29,30,31
    .word sys_dos16_stub_\i
    .endr
    .text

// On entry the interrupted stack holds, from the top: the stub's number, IP,
// CS, FLAGS. Saved below them: the eight 32-bit registers, DS, ES, FS, GS,
// the frame that sys_dos16_dispatch reads and writes back. Code of any
// program may have been interrupted, this compiler's included, hence the
// 32-bit registers and FS and GS.
//
// Interrupted on its own stack (SS is the data segment: a hardware interrupt
// in the program's code, or an entry from code the program called that kept
// the stack), the program goes on below it. Otherwise it moves to its own
// stack at the place sys_dos16_reentry_sp keeps: below every frame of its
// own that is still live (each far call of the program lowers it).
sys_dos16_common_entry:
    pushal
    pushw %ds
    pushw %es
    pushw %fs
    pushw %gs
    movw %cs, %ax
    addw $__text_paras, %ax
    movw %ax, %ds
    movw %ax, %es
    movw %ss, %bx
    movl %esp, %ecx
    cmpw %ax, %bx
    je 1f
    movw %ax, %ss
    movl sys_dos16_reentry_sp, %esp
1:  movzwl %sp, %esp
    cld
    pushl %ebx                      // the interrupted SS:ESP, to go back to
    pushl %ecx
    movzwl %cx, %ecx
    movzwl %bx, %ebx
    pushl %ecx                      // sys_dos16_dispatch(ss, sp)
    pushl %ebx
    calll sys_dos16_dispatch
    addl $8, %esp
    cli
    popl %ecx
    popl %ebx
    movw %bx, %ss
    movl %ecx, %esp
    popw %gs
    popw %fs
    popw %es
    popw %ds
    popal
    addw $2, %sp                    // the stub's number
    iret

// --- far procedure entries ---------------------------------------------------
// Procedure i makes a far call look like an interrupt to stub i: FLAGS and CS
// pushed, then a near call, give the frame an INT leaves; the stub's IRET
// comes back here, and the far return goes to the caller.
    .irp i, 0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28,29,30,31
sys_dos16_far_\i:
    pushfw
    pushw %cs
    callw sys_dos16_stub_\i
    lretw
    .endr

    .section .rodata
    .globl sys_dos16_far_offsets
sys_dos16_far_offsets:
    .irp i, 0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28,29,30,31
    .word sys_dos16_far_\i
    .endr
    .text

// --- far calls -------------------------------------------------------------
// void sys_dos16_call_far(uint32_t target, sys::Regs* regs)
// PUSHF, CLI, CALL FAR target with the registers of `regs`, as INT does: the
// FLAGS pushed are regs->flags with the current IF and TF clear. The
// handler's IRET reloads FLAGS; AX..DI, BP, DS, ES and FLAGS go back into
// `regs`. Regs: BP 0, DI 2, SI 4, DS 6, ES 8, DX 10, CX 12, BX 14, AX 16,
// IP 18, CS 20, FLAGS 22.
    .globl sys_dos16_call_far
sys_dos16_call_far:
    pushl %ebp
    movl %esp, %ebp
    pushl %ebx
    pushl %esi
    pushl %edi
    pushl sys_dos16_reentry_sp
    pushl 8(%ebp)                   // the target, at 4(%esp) once regs is pushed
    pushl 12(%ebp)                  // regs
    leal -16(%esp), %eax            // an entry while the call runs lands below it
    movl %eax, sys_dos16_reentry_sp
    movl 12(%ebp), %esi
    pushfw
    popw %ax
    andw $0x0200, %ax
    movw 22(%esi), %dx
    andw $0xFCFF, %dx
    orw %dx, %ax
    pushw %ax                       // FLAGS as INT pushes them; target now at 6(%esp)
    movw 0(%esi), %bp
    movw 2(%esi), %di
    movw 16(%esi), %ax
    movw 14(%esi), %bx
    movw 12(%esi), %cx
    movw 10(%esi), %dx
    movw 8(%esi), %es
    movw 6(%esi), %ds
    movw %ss:4(%esi), %si
    cli
    lcallw *%ss:6(%esp)
    pushfw                          // the FLAGS the handler's IRET left
    pushw %ds
    pushw %si
    pushw %ss
    popw %ds
    movl 6(%esp), %esi              // regs, under the three words just pushed
    popw 4(%esi)
    popw 6(%esi)
    popw 22(%esi)
    movw %bp, 0(%esi)
    movw %di, 2(%esi)
    movw %es, 8(%esi)
    movw %dx, 10(%esi)
    movw %cx, 12(%esi)
    movw %bx, 14(%esi)
    movw %ax, 16(%esi)
    pushw %ss
    popw %es
    cld
    addl $8, %esp
    popl sys_dos16_reentry_sp
    popl %edi
    popl %esi
    popl %ebx
    popl %ebp
    retl

// --- what the compiler calls -------------------------------------------------
// Near memory, in the data segment (ES = DS).
    .globl memset
memset:                             // void* memset(void* s, int c, size_t n)
    pushl %edi
    movl 8(%esp), %edi
    movl 12(%esp), %eax
    movl 16(%esp), %ecx
    movl %edi, %edx
    addr32 rep stosb
    movl %edx, %eax
    popl %edi
    retl

    .globl memcpy
memcpy:                             // void* memcpy(void* d, const void* s, size_t n)
    pushl %edi
    pushl %esi
    movl 12(%esp), %edi
    movl 16(%esp), %esi
    movl 20(%esp), %ecx
    movl %edi, %eax
    addr32 rep movsb
    popl %esi
    popl %edi
    retl

    .globl memmove
memmove:                            // void* memmove(void* d, const void* s, size_t n)
    pushl %edi
    pushl %esi
    movl 12(%esp), %edi
    movl 16(%esp), %esi
    movl 20(%esp), %ecx
    movl %edi, %eax
    cmpl %esi, %edi
    jbe 1f
    leal -1(%esi,%ecx), %esi        // an overlap upward is copied from the end
    leal -1(%edi,%ecx), %edi
    std
    addr32 rep movsb
    cld
    jmp 2f
1:  addr32 rep movsb
2:  popl %esi
    popl %edi
    retl

    .globl memcmp
memcmp:                             // int memcmp(const void* a, const void* b, size_t n)
    pushl %edi
    pushl %esi
    movl 12(%esp), %esi
    movl 16(%esp), %edi
    movl 20(%esp), %ecx
    xorl %eax, %eax
    testl %ecx, %ecx
    jz 1f
    addr32 repe cmpsb
    je 1f
    movzbl -1(%esi), %eax
    movzbl -1(%edi), %edx
    subl %edx, %eax
1:  popl %esi
    popl %edi
    retl

    .section .note.GNU-stack, "", @progbits
