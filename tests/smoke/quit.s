        .text
        .globl start
start:  moveq #5,%d0
        .word 0xA0ED
