| Saves KEEPER over and over, never waiting for the player: save n is 4,096 bytes that all
| hold n's low byte, so a complete save is one byte value throughout.
        .include "ruvo.inc"
        .text
        .globl  start
start:  moveq   #0,%d2
again:  addq.b  #1,%d2
        move.l  #0x4000,%a1
        move.w  #4095,%d3
fill:   move.b  %d2,(%a1)+
        dbf     %d3,fill
        move.l  #name,%a0
        move.l  #0x4000,%a1
        move.w  #4096,%d1
        save_game
        bra     again
name:   .asciz  "KEEPER"
