; The instruction after STI runs before a waiting interrupt is taken. The
; program hooks INT 1Ch (the timer tick's user hook), disables interrupts,
; has INT 60h (native) let a tick fall due, and enables them again.
bits 16
org 100h
    cli
    xor ax, ax
    mov es, ax
    mov word [es:1Ch*4], tick
    mov [es:1Ch*4+2], cs
    int 60h                     ; a tick falls due; IF is clear
    sti
    mov byte [seen], 1          ; in the shadow of STI
    mov byte [after], 1
    nop
    int 20h

tick:
    push ax
    mov al, [cs:seen]
    mov [cs:seen_at_tick], al
    mov al, [cs:after]
    mov [cs:after_at_tick], al
    pop ax
    iret

seen:           db 0
after:          db 0
seen_at_tick:   db 0FFh
after_at_tick:  db 0FFh
