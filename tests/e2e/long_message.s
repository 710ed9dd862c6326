| Prints message 1 into the status line, where no "<MORE>" stops it: a long message then
| scrolls the main window over and over inside one service call. Then waits for a key and
| quits.
        .include "ruvo.inc"
        .text
        .globl  start
start:  moveq   #1,%d0
        moveq   #0,%d2
        moveq   #1,%d3
        andi.b  #0xFE,%ccr
        print_message
        next_input_char
        quit_game
