| An operand of mode 7 with register field 5 (MOVE.W from it to D0).
        .text
        .globl  start
start:  moveq   #1,%d0
        .word   0x303D
