; The classic detection of the processor by its FLAGS: bits 12-15 always set
; on an 8086, always clear on a 286 in real mode; on a 386 IOPL and NT can be
; set, and the AC bit of EFLAGS cannot (it can on a 486). The answer goes to
; [kind]: 86, 286, 386 or 486.
bits 16
org 100h
    pushf
    pop ax
    and ax, 0FFFh
    push ax
    popf
    pushf
    pop ax
    and ax, 0F000h
    cmp ax, 0F000h
    je .is_8086
    mov ax, 7000h
    push ax
    popf
    pushf
    pop ax
    test ax, 7000h
    jz .is_286
    pushfd
    pop eax
    mov ecx, eax
    xor eax, 40000h             ; AC
    push eax
    popfd
    pushfd
    pop eax
    push ecx
    popfd
    xor eax, ecx
    test eax, 40000h
    jnz .is_486
    mov word [kind], 386
    jmp .done
.is_8086:
    mov word [kind], 86
    jmp .done
.is_286:
    mov word [kind], 286
    jmp .done
.is_486:
    mov word [kind], 486
.done:
    pushf
    pop word [flags_seen]
    int 20h
kind:       dw 0
flags_seen: dw 0
