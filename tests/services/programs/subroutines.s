| return_true, return_false and drop_return reached through BSR. Results in D1-D4 and D7.
        .include "ruvo.inc"
        .text
        .globl  start
start:
        moveq   #-1, d0                 | N = 1, Z = 0
        bsr     give_true
        bne     fail                    | return_true gives Z = 1 ...
        bpl     fail                    | ... and keeps N
        moveq   #1, d1
        moveq   #0, d0                  | Z = 1
        bsr     give_false
        beq     fail
        moveq   #1, d2
        bsr     outer
        moveq   #1, d3                  | drop_return in inner continues here
        quit_game
fail:
        moveq   #-1, d7
        quit_game
give_true:
        return_true
give_false:
        return_false
outer:
        bsr     inner
        moveq   #-1, d4                 | never reached
        rts
inner:
        drop_return
