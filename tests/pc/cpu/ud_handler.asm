; A program that handles #UD itself, as processor detections do: BSWAP is a
; 486 instruction. The handler sees the address of the faulting instruction
; in a frame of FLAGS, CS and IP only (no error code in real mode), skips the
; instruction and returns.
bits 16
org 100h
    xor ax, ax
    mov es, ax
    mov word [es:6*4], on_invalid
    mov [es:6*4+2], cs
    mov [sp_before], sp
faulting:
    bswap eax                   ; 66 0F C8
    mov word [went_on], 1
    int 20h

on_invalid:
    push bp
    mov bp, sp
    mov ax, [bp+2]              ; IP of the frame
    mov [cs:frame_ip], ax
    lea ax, [bp+8]
    mov [cs:sp_in_handler], ax  ; SP before the frame was pushed
    add word [bp+2], 3          ; past the BSWAP
    pop bp
    iret

sp_before:      dw 0
sp_in_handler:  dw 0
frame_ip:       dw 0
went_on:        dw 0
expected_ip:    dw faulting
