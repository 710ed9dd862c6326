| A program that sets its call table with set_tables and calls through it; the routine that
| only the table reaches holds one refused encoding.
        .include "cases.inc"

        lea     common(pc),a3
        lea     table(pc),a5
        move.w  #0x100,d7
        lea     0x7000,a0
        .word   0xA0FD                  | set_tables
        .word   0xF7FF                  | call #0x7ff: through the table
        .word   0xF010                  | call #0x010: the common routine
        moveq   #3,d0
1:      btst    #1,table(pc)
        dbeq    d0,1b
        movem.l d0-d1/a0,-(a7)
        movem.l (a7)+,d0-d1/a0
        .word   0xA650                  | c.tst.w (a0)
        jsr     common
        quit
common: rts
table:  .word   routine_7ff-.

        case    routine_7ff
routine_7ff:
        tst.w   d0
        rts
