; HLT waits for the next interrupt: the timer tick count has moved on after it.
bits 16
org 100h
    push ds
    mov ax, 40h
    mov ds, ax
    mov ax, [6Ch]
    sti
    hlt
    mov bx, [6Ch]
    pop ds
    mov [before], ax
    mov [after], bx
    int 20h
before: dw 0
after:  dw 0
