| Waits for the player's first character, keeps it in D2 and quits.
        .include "ruvo.inc"
        .text
        .globl  start
start:  next_input_char
        move.l  %d1,%d2
        quit_game
