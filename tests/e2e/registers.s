| Sets registers and a long in memory, then quits: the dumped image shows them.
        .include "ruvo.inc"
        .text
        .globl  start
start:  moveq   #42,%d0
        move.l  #0x12345678,%d1
        move.l  %d1,0x2000
        quit_game
