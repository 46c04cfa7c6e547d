; A far procedure, left by RETF as a mouse driver's event handler is.
bits 16
org 100h
    mov ax, 1234h
    sti
    retf
