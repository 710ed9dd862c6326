| Gull Point Light: the bundled game of ruvo.
|
| The program is the game's logic for the ruvo processor. Its text is in messages.txt, its
| words in dictionary.txt and its pictures in pictures/; the build turns all of them into the
| game's data files (see the ruvo_add_game call in CMakeLists.txt). This file holds the entry,
| the turn loop and the tables of compact calls; the rest is included below, in the order
| the image needs: everything a saved game holds comes first, within the 16 KB that
| restart_game restores.

        .include "ruvo.inc"
        .include "dictionary.inc"
        .include "messages.inc"

        .text
        .globl  start
start:  bra.w   boot

| Compact calls: the routines used most are one-word calls through this table, and every
| number below CALL_LOWEST prints that message (say_common), so `say MSG_X` is one word too.
        call_table_begin
        call_entry newline
        call_entry print_number
        call_entry print_name
        call_entry accessible
        call_entry fail_with
        call_table_end

        .macro  say message
        ccall   \message
        .endm
        .macro  fail message
        move.w  #\message, d0
        cjmp    CALL_fail_with
        .endm

        .include "state.s"
        .include "world.s"
        .include "text.s"
        .include "objects.s"
        .include "parser.s"
        .include "verbs.s"
        .include "meta.s"

| ---------------------------------------------------------------------------------------------
| The start, and the start again after restart_game.
boot:   move.l  #STACK_TOP, a7
        init_tables object_table, say_common, CALL_LOWEST
        say     MSG_INTRO
        bsr     newline
        movea.w #SEG_PREFERENCES + PREF_GAMES_WON, a1
        peek_dictionary_byte
        ctst.b  d1
        beq.s   1f
        say     MSG_WELCOME_BACK
        moveq   #0, d0
        move.b  d1, d0
        ccall   CALL_print_number
        bsr     resume_message
        bsr     newline
1:      bsr     arrive

| One turn: the status line, the prompt, a line of commands.
next_turn:
        bsr     status_line
        moveq   #'~', d1
        bsr     putc
        say     MSG_PROMPT
        moveq   #0, d4                  | the menus are open for commands
        bsr     read_line
        move.l  a7, line_stack          | where abort_line returns to
        lea     line_buffer, a4
next_command:
        bsr     parse_command           | runs the command; false when the line is used up
        bne.s   next_turn
        ctst.b  game_won
        bne.w   the_end
        ctst.b  move_counts
        beq.s   1f
        addq.w  #1, moves
        bsr     random_event
        bsr     ship_clock
        ctst.b  game_won
        bne.w   the_end
1:      bsr     refresh_picture
        bra.s   next_command

| abort_line: the rest of the line is dropped after an error (the message is printed).
abort_line:
        movea.l line_stack, a7
        bra.s   next_turn

| reparse_line: line_buffer holds a new line (a question's answer put into the command); it
| is parsed from its start.
reparse_line:
        movea.l line_stack, a7
        lea     line_buffer, a4
        bra.s   next_command

| fail_with: print message D0 and a line end, then drop the rest of the line.
fail_with:
        bsr     message
        bsr     newline
        bra.s   abort_line

| ---------------------------------------------------------------------------------------------
| Random events outdoors and in the cave, after a move.
random_event:
        cpush   d0, d1
        moveq   #0, d0
        move.b  room, d0
        cmpi.b  #ROOM_CAVE, d0
        beq.s   2f
        lea     room_outdoors, a0
        move.b  0(a0, d0.w), d0         | MOVE sets Z as a test would
        beq.s   9f
        moveq   #4, d1                  | one turn in four outdoors
        random_below
        ctst.b  d1
        bne.s   9f
        random_byte
        andi.w  #3, d0
        addi.w  #MSG_GULLS, d0
        bra.s   3f
2:      bsr     room_is_lit
        bne.s   9f
        moveq   #3, d1                  | one in three in the lit cave
        random_below
        ctst.b  d1
        bne.s   9f
        move.w  #MSG_DRIP, d0
3:      bsr     message
        bsr     newline
9:      cpop    d0, d1
        rts

| ---------------------------------------------------------------------------------------------
| The Marguerite's approach: news of her at the moves of ship_news, and at SHIP_ON_REEF the
| end of the game, lost.
ship_clock:
        cpush   d0, a0
        lea     ship_news, a0
1:      move.w  (a0)+, d0
        beq.s   9f
        cmp.w   moves, d0
        beq.s   2f
        addq.w  #2, a0
        bra.s   1b
2:      move.w  (a0), d0
        bsr     message
        bsr     newline
        cmpi.w  #SHIP_ON_REEF, moves
        bne.s   9f
        move.b  #GAME_LOST, game_won
9:      cpop    d0, a0
        rts
ship_news:
        .word   SHIP_ON_REEF - 120, MSG_SHIP_SIGHTED
        .word   SHIP_ON_REEF - 90, MSG_SHIP_CLOSER
        .word   SHIP_ON_REEF - 60, MSG_SHIP_HALFWAY
        .word   SHIP_ON_REEF - 30, MSG_SHIP_NEAR
        .word   SHIP_ON_REEF - 10, MSG_SHIP_VERY_NEAR
        .word   SHIP_ON_REEF, MSG_SHIP_LOST
        .word   0

| ---------------------------------------------------------------------------------------------
| The end: the lamp is lit (the ship's picture, and one more game won), or the ship is lost.
the_end:
        cmpi.b  #GAME_LOST, game_won
        beq.s   1f
        moveq   #PICTURE_SHIP, d0
        bsr     load_picture
1:      bsr     status_line
        moveq   #'~', d1
        bsr     putc
        move.w  #MSG_FINAL_SCORE, d0
        bsr     score_message
        bsr     newline
        cmpi.b  #GAME_LOST, game_won
        beq.s   2f
        movea.w #SEG_PREFERENCES + PREF_GAMES_WON, a1
        peek_dictionary_byte
        addq.b  #1, d1
        poke_dictionary_byte
2:      moveq   #'~', d1
        bsr     putc
        say     MSG_PLAY_AGAIN
        bsr     ask_yes
        bne.s   1f
        restart_game
        bra.w   boot
1:      say     MSG_FAREWELL
        bsr     newline
        quit_game

        .if     MSG_COUNT > CALL_LOWEST
        .error  "message numbers reach the compact-call table"
        .endif

| Work areas that neither saved games nor restarts need.
        .even
line_stack:     .long 0
entries:        .space 4 * 24 + 4   | match_words' list: a word matches at most a few entries
entries_end:    .word 0
wanted:         .space 2 * 8        | required attribute codes, ended by 0
restore_buffer: .space state_end - state_start
line_buffer:    .space LINE_MAX + 3 + 32    | zeros beyond the end for the matcher's look-ahead
| The pieces of a line that a question's answer goes into, and the command AGAIN repeats.
held_before:    .space LINE_MAX + 3 + 8
held_answer:    .space LINE_MAX + 3
held_after:     .space LINE_MAX + 3
last_command:   .space LINE_MAX + 3
