; Calls native routines: INT 60h (an interrupt entry) doubles AX and sets the
; carry; the far procedure whose address is at [far_proc] adds one to AX. The
; results go to memory, then INT 20h ends the program.
bits 16
org 100h
    mov ax, 21
    int 60h
    mov [doubled], ax
    sbb dx, dx                  ; DX = FFFFh when the carry came back set
    mov [carry], dx
    mov ax, 41
    call far [far_proc]
    mov [plus_one], ax
    int 20h

far_proc:   dd 0                ; the native side puts the address here
doubled:    dw 0
carry:      dw 0
plus_one:   dw 0
