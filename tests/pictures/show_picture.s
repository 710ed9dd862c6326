| Shows picture 1 in the picture area, then waits for the player.
        .include "ruvo.inc"
        .text
        .globl  start
start:  moveq   #1,%d0
        moveq   #1,%d1
        moveq   #PICTURE_SHOW,%d2
        picture_service
        next_input_char
        quit_game
