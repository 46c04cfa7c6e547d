; A DOS client of the host that hooks what programs hook, and chains each
; hook to the handler before it:
;   - INT 1Ch, before graphics mode is on, by PUSHF and CALL FAR (the host's
;     own timer hook then chains to this one);
;   - INT 10h, after graphics mode is on (on top of the host's hook), by JMP
;     FAR: a teletype call goes through both to the emulated screen;
;   - the mouse event handler, swapped in with the mouse driver's function
;     14h through the driver's own vector (the host answers INT 33h itself in
;     graphics mode), chained by CALL FAR to the host's handler.
; It waits, polling the keyboard, for five ticks and a mouse event, reads
; back the screen and the pen, puts everything back, and writes what it
; counted and read into HOOKS.OUT.
bits 16
org 100h
    mov ax, 351Ch
    int 21h
    mov [old_tick], bx
    mov [old_tick+2], es
    mov dx, on_tick
    mov ax, 251Ch
    int 21h
    mov ax, 3533h
    int 21h
    mov [driver], bx
    mov [driver+2], es

    mov ax, 0A00h               ; service 10: graphics mode, no DOS hook
    int 61h

    mov ax, 3510h
    int 21h
    mov [old_video], bx
    mov [old_video+2], es
    mov dx, on_video
    mov ax, 2510h
    int 21h

    push cs
    pop es
    mov dx, on_mouse
    mov cx, 001Fh
    mov ax, 0014h
    pushf
    call far [driver]
    mov [old_mouse], dx
    mov [old_mouse+2], es
    mov [old_mask], cx

    mov ax, 0E41h               ; 'A' by the BIOS teletype
    xor bx, bx
    int 10h

.wait:
    mov ah, 01h
    int 16h
    cmp word [ticks], 5
    jb .wait
    cmp word [mouse_events], 0
    je .wait

    mov ah, 23                  ; service 23: the character at column 1, row 0
    mov si, 1
    mov cl, 0
    int 61h
    mov [char_read], al
    mov ax, 0003h               ; the pen's place, as the host answers it
    int 33h
    mov [pen_x], cx
    mov [pen_y], dx

    les dx, [old_mouse]
    mov cx, [old_mask]
    mov ax, 0014h
    pushf
    call far [driver]
    push ds
    lds dx, [old_video]
    mov ax, 2510h
    int 21h
    pop ds
    mov ah, 29                  ; service 29: graphics mode off
    int 61h
    push ds
    lds dx, [old_tick]
    mov ax, 251Ch
    int 21h
    pop ds

    mov ah, 3Ch
    xor cx, cx
    mov dx, file_name
    int 21h
    jc .failed
    mov bx, ax
    mov ah, 40h
    mov cx, results_end - results
    mov dx, results
    int 21h
    mov ah, 3Eh
    int 21h
    mov ax, 4C00h
    int 21h
.failed:
    mov ax, 4C01h
    int 21h

on_tick:
    inc word [cs:ticks]
    pushf
    call far [cs:old_tick]
    iret

on_video:
    inc word [cs:video_calls]
    jmp far [cs:old_video]

on_mouse:
    inc word [cs:mouse_events]
    call far [cs:old_mouse]
    retf

file_name:      db "HOOKS.OUT", 0
old_tick:       dd 0
old_video:      dd 0
old_mouse:      dd 0
old_mask:       dw 0
driver:         dd 0
results:
ticks:          dw 0
video_calls:    dw 0
mouse_events:   dw 0
char_read:      db 0, 0
pen_x:          dw 0
pen_y:          dw 0
results_end:
