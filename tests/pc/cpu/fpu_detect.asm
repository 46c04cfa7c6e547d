; The detection of a coprocessor that C libraries make at start: FNINIT and
; FNSTSW write a status of 0 where there is one; without one the word keeps
; what was in it. Then a few more coprocessor instructions, which do
; nothing either, and the program goes on.
bits 16
org 100h
    mov word [status], 5A5Ah
    fninit
    fnstsw [status]
    fld qword [number]
    fstp dword [number]
    fwait
    mov word [went_on], 1
    int 20h
number:     dq 1.5
status:     dw 0
went_on:    dw 0
