; INT 61h in guest code that counts its calls and calls INT 62h, a native
; routine, which calls INT 61h again: calls nest both ways.
bits 16
org 100h
    inc word [cs:count]
    int 62h
    iret
count: dw 0
