; An address past 1 MiB wraps to the bottom of memory, as on an 8086 (the A20
; line off): FFFF:0010 is 0000:0000, and a word at FFFF:000F is split.
bits 16
org 100h
    mov ax, 0FFFFh
    mov es, ax
    mov word [es:0Fh], 1234h    ; 34h at FFFFFh, 12h at 00000h
    mov byte [es:11h], 56h      ; 00001h
    int 20h
