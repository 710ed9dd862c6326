| @NAME@: a game for ruvo with one room, made by ruvo-new-game. It shows the room's picture
| and description, then reads commands until the player quits. Every word the menus under
| the picture can enter is in the dictionary and gets an answer (see docs/authoring.md).

        .include "ruvo.inc"
        .include "dictionary.inc"
        .include "messages.inc"

        .equ    ROOM_PICTURE, 1
        .equ    LINE_MAX, 76

        .text
        .globl  start
start:  move.l  #STACK_TOP, a7
        moveq   #PICTURE_SHOW, d2       | the room's picture opens over the text
        moveq   #ROOM_PICTURE, d0
        moveq   #1, d1
        picture_service
        move.w  #MSG_ROOM, d0
        bsr     say

| One turn: the prompt, a line, the answer to its first word.
turn:   move.w  #MSG_PROMPT, d0
        bsr     message                 | the prompt: the line is typed after it
        bsr     read_line
        bsr     first_verb              | D1.w: the word's number in VERBS, or -1
        cmpi.w  #W_VERBS_QUIT, d1
        beq.s   quit
        move.w  #MSG_UNKNOWN, d0
        cmpi.w  #SEC_VERBS_WORDS, d1    | unsigned: -1 is above every number
        bcc.s   1f
        lea     answers, a0
        add.w   d1, d1
        move.w  0(a0, d1.w), d0
1:      bsr     say
        bra.s   turn

quit:   move.w  #MSG_GOODBYE, d0
        bsr     say
        quit_game

| say: message D0.w in the main window, then a line end; message: without the line end.
say:    bsr.s   message
        moveq   #'^', d1
        print_char
        rts
message:
        moveq   #0, d2                  | '@' after a letter prints "s"
        moveq   #0, d3                  | the main window
        andi.b  #0xFE, ccr              | C = 0: from the message's start
        print_message
        rts

| read_line: the player's line into line_buffer in small letters, zeros after it. The game
| ends the input line itself (the run-time does not).
read_line:
        lea     line_buffer, a0
        move.w  #LINE_MAX + 32 - 1, d0
1:      clr.b   (a0)+
        dbf     d0, 1b
        lea     line_buffer, a0
        moveq   #0, d2                  | characters kept
2:      moveq   #0, d1                  | a command: the menus may enter a word
        next_input_char
        cmpi.b  #13, d1
        beq.s   4f
        cmpi.w  #LINE_MAX, d2
        bcc.s   2b                      | the rest of an over-long line is dropped
        cmpi.b  #'A', d1
        bcs.s   3f
        cmpi.b  #'Z', d1
        bhi.s   3f
        addi.b  #'a' - 'A', d1
3:      move.b  d1, (a0)+
        addq.w  #1, d2
        bra.s   2b
4:      moveq   #0, d2
        moveq   #0, d3
        moveq   #'^', d1
        print_char
        rts

| first_verb: D1.w := the number in VERBS of the line's first word (a synonym gives the word
| it stands for), or -1 when it is no verb.
first_verb:
        lea     line_buffer, a6
1:      cmpi.b  #' ', (a6)
        bne.s   2f
        addq.w  #1, a6
        bra.s   1b
2:      lea     entries, a2
        movea.w #DICT_START, a3
        movea.w #DICT_REFERENCES, a5
        lea     no_attributes, a0
        lea     no_attributes, a1
        move.w  #DICT_BASE, d6
        moveq   #0, d2
        match_words
        moveq   #-1, d1
        lea     entries, a0
3:      cmpa.w  a2, a0                  | A2: the end of the list of matches
        bcc.s   9f
        cmpi.w  #SEC_VERBS, (a0)
        beq.s   4f
        addq.w  #4, a0
        bra.s   3b
4:      move.w  2(a0), d1
9:      rts

| The answer to each word of VERBS, in its order (QUIT ends the game instead).
answers:
        .word   MSG_ROOM, MSG_HELP, 0, MSG_NOT_YET, MSG_NOT_YET, MSG_NOT_YET, MSG_NOT_YET
        .word   MSG_NOT_YET, MSG_NOT_YET, MSG_NOT_YET, MSG_NOT_YET, MSG_HELP, MSG_NOT_YET
        .word   MSG_CREDITS
        .if     (. - answers) / 2 != SEC_VERBS_WORDS
        .error  "answers needs one message per word of the VERBS section"
        .endif

no_attributes:  .word   0
entries:        .space  4 * 8 + 4
line_buffer:    .space  LINE_MAX + 32
