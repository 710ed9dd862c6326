| Prints thirty lines, more than a screenful, so "<MORE>" comes; then prints the player's
| line back and quits.
        .include "ruvo.inc"
        .text
        .globl  start
start:  moveq   #0,%d2
        moveq   #0,%d3
        moveq   #29,%d4
line:   moveq   #'L',%d1
        print_char
        moveq   #'^',%d1
        print_char
        dbra    %d4,line
echo:   moveq   #0,%d1
        next_input_char
        cmp.b   #13,%d1
        beq     done
        print_char
        bra     echo
done:   quit_game
