; IN and OUT reach the machine's ports: the interrupt controller's mask.
bits 16
org 100h
    in al, 21h
    mov [old_mask], al
    mov al, 5Ah
    out 21h, al
    in al, 21h
    mov [read_back], al
    mov al, [old_mask]
    out 21h, al
    mov dx, 3F0h                ; a port the test's device throws on
    out dx, al
    int 20h
old_mask:   db 0
read_back:  db 0
