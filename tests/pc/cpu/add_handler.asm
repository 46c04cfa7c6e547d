; An interrupt handler that adds BX to AX and answers in the carry flag, as
; DOS's handlers do: through the FLAGS image that IRET reloads.
bits 16
org 100h
handler:
    add ax, bx
    push bp
    mov bp, sp
    jc .carry
    and word [bp+6], 0FFFEh     ; FLAGS are above BP, IP and CS
    jmp .done
.carry:
    or word [bp+6], 1
.done:
    pop bp
    ; The upper half of ECX is the caller's: the native side checks that a
    ; call leaves it as it was.
    mov ecx, 0DEAD0000h
    iret
