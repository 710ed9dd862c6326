| Steps over 65,535 words of a dictionary segment in which no word ends, in one service call
| that scans the whole segment for each word; then waits for a key and quits.
        .include "ruvo.inc"
        .text
        .globl  start
start:  moveq   #-1,%d2
        suba.w  %a1,%a1
        skip_dictionary_words
        next_input_char
        quit_game
