| Printer echo on, then message 1 up to its pause (C = 1 in D5), its rest after a resume
| (C = 0 in D6), message 2, and a line end so that the last line is drawn.
        .include "ruvo.inc"
        .text
        .globl  start
start:
        moveq   #1, d0
        set_printer_echo
        moveq   #0, d2
        moveq   #0, d3
        moveq   #1, d0
        move.b  #0, d7
        add.b   d7, d7                  | C = 0: a new message
        print_message
        bcc     1f
        moveq   #1, d5
1:      moveq   #-1, d7
        add.b   d7, d7                  | C = 1: resume
        print_message
        bcs     2f
        moveq   #1, d6
2:      moveq   #2, d0
        move.b  #0, d7
        add.b   d7, d7
        print_message
        move.b  #'^', d1
        print_char
        quit_game
