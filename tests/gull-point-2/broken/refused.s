| The 68000's TST does nothing on this processor: the checker refuses it.
        .include "ruvo.inc"
        .text
        .globl  start
start:  moveq   #0, d0
        tst.b   d0
        quit_game
