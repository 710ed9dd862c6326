| A trap whose low byte names no service.
        .text
        .globl  start
start:  moveq   #1,%d0
        .word   0xA001
