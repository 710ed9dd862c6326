| The words about the game rather than in it: the score, hints, help, saved games, the
| ways of describing rooms, the pictures, the printer and the credits. They take no time.

do_score:
        bsr     score_sentence
        bra     newline

| score_sentence: "You have scored N out of M points, in K moves."
score_sentence:
        tell    text_scored
        move.w  score, d0
        bsr     print_count
        tell    text_out_of
        move.w  #MAX_SCORE, d0
        bsr     print_count
        tell    text_points_in
        move.w  moves, d0
        bsr     print_count
        lea     text_moves_end, a0
        cmpi.w  #1, d0
        bne   1f
        lea     text_move_end, a0
1:      bra     print_text

| do_full_score: the score, then each deed that earned points.
do_full_score:
        bsr   score_sentence
        ctst.w  score
        beq   9f
        tell    text_points_for_intro
        lea     points_table, a1
        lea     points_done, a2
1:      move.w  (a1), d0
        beq   9f
        ctst.b  (a2)+
        beq   2f
        bsr     newline
        bsr     capital
        moveq   #0, d1
        move.w  4(a1), d1
        movea.l d1, a0
        bsr     print_text
        tell    text_colon
        bsr     print_count
        lea     text_points_end, a0
        cmpi.w  #1, d0
        bne     11f
        lea     text_point_end, a0
11:     bsr     print_text
2:      addq.w  #6, a1
        bra   1b
9:      bra     newline

| do_hint: the first hint whose conditions hold.
do_hint:
        lea     hint_table, a0
        bsr     first_guarded
        bne   1f
        lea     text_no_hint, a0
1:      bra     say_line

do_help:
        tell    text_help
        move.w  game_help, d0
        beq   1f
        bsr     paragraph
        andi.l  #0xFFFF, d0
        movea.l d0, a0
        bsr     print_text
1:      bra     newline

do_credits:
        move.w  game_credits, d0
        beq   1f
        andi.l  #0xFFFF, d0
        movea.l d0, a0
        bsr     print_text
        bsr     paragraph
1:      lea     text_made_with, a0
        bra     say_line

do_normal:
        moveq   #DESCRIBE_NORMAL, d0
        lea     text_describe_normal, a0
        bra   1f
do_brief:
        moveq   #DESCRIBE_BRIEF, d0
        lea     text_describe_brief, a0
        bra   1f
do_verbose:
        moveq   #DESCRIBE_VERBOSE, d0
        lea     text_describe_verbose, a0
1:      move.b  d0, describe_mode
        bra     say_line

do_title:
        moveq   #TITLE_PICTURE_NUMBER, d0
        bne   1f
        refuse  text_no_title
1:      bsr     show_picture
        lea     text_title_shown, a0
        bra     say_line

do_faster:
        moveq   #PICTURE_FASTER, d2
        lea     text_faster, a0
        bra   1f
do_slower:
        moveq   #PICTURE_SLOWER, d2
        lea     text_slower, a0
1:      picture_service
        bra     say_line

| do_printer: the transcript on or off; switched on again, it says whether the printer
| failed meanwhile (the run-time stops the echo after a failure).
do_printer:
        movea.w #SEG_PREFERENCES + PREF_PRINTER, a1
        peek_dictionary_byte
        ctst.b  d1
        beq   1f
        moveq   #0, d1
        poke_dictionary_byte
        moveq   #1, d0
        set_printer_echo
        move.b  d7, d2
        moveq   #0, d0
        set_printer_echo
        lea     text_printer_off, a0
        ctst.b  d2
        beq     say_line
        lea     text_printer_stopped, a0
        bra     say_line
1:      moveq   #1, d0
        set_printer_echo
        ctst.b  d7
        beq   2f
        lea     text_printer_failed, a0
        bra     say_line
2:      moveq   #1, d1
        poke_dictionary_byte
        lea     text_printer_on, a0
        bra     say_line

| ask_yes: a question's answer, with the menus closed; Z = 1 when it starts with y.
ask_yes:
        cpush   d4, a0
        lea     answer_buffer, a0
        moveq   #1, d4
        bsr     read_line
        cmpi.b  #'y', answer_buffer
        cpop    d4, a0
        rts

do_quit:
        tell    text_quit_question
        bsr   ask_yes
        beq   1f
        refuse  text_carry_on
1:      bra     farewell

do_restart:
        tell    text_restart_question
        bsr   ask_yes
        beq   1f
        refuse  text_carry_on
1:      restart_game                    | the program and its state as they were loaded
        bra     adventure_start

| read_name: a saved game's name, one word of one to eight letters, digits, '-' or '_'
| naming no device, into save_name; an empty answer is the name "game". Z = 0 (with the
| refusal printed) for any other answer.
read_name:
        cpush   d0, d1, d4, a0, a1
        lea     answer_buffer, a0
        moveq   #1, d4
        bsr     read_line
        lea     answer_buffer, a1
        lea     save_name, a0
        moveq   #0, d0
        cmpi.b  #' ', (a1)
        bne   2f
        addq.w  #1, a1
2:      move.b  (a1)+, d1
        beq   5f
        cmpi.b  #' ', d1
        beq   4f
        bsr   name_character
        bne   8f
        cmpi.w  #8, d0
        bcc   8f
        move.b  d1, (a0)+
        addq.w  #1, d0
        bra   2b
4:      ctst.b  (a1)
        bne   8f
5:      ctst.w  d0
        bne   6f
        lea     default_name, a1
51:     move.b  (a1)+, (a0)+
        bne   51b
        subq.w  #1, a0
6:      clr.b   (a0)
        bsr   device_name
        beq   8f
        moveq   #0, d0
        cpop    d0, d1, d4, a0, a1
        rts
8:      tell    text_bad_name
        bsr     newline
        moveq   #1, d0                  | Z = 0
        cpop    d0, d1, d4, a0, a1
        rts
default_name:
        .asciz  "game"
        .even

| device_name: Z = 1 when save_name names a DOS device (a file of that name would be the
| device itself, whatever its extension).
device_name:
        cpush   d1, a0, a1
        lea     device_names, a1
1:      ctst.b  (a1)
        beq   8f
        lea     save_name, a0
2:      move.b  (a1)+, d1
        cmp.b   (a0)+, d1
        bne   3f
        ctst.b  d1
        bne   2b
        cpop    d1, a0, a1
        rts
3:      ctst.b  d1
        beq   1b
        move.b  (a1)+, d1
        bra   3b
8:      moveq   #1, d1
        cpop    d1, a0, a1
        rts
device_names:
        .asciz  "con", "prn", "aux", "nul"
        .asciz  "com1", "com2", "com3", "com4", "lpt1", "lpt2", "lpt3"
        .byte   0
        .even

| name_character: Z = 1 when D1.b may be part of a saved game's name.
name_character:
        cmpi.b  #'-', d1
        beq   9f
        cmpi.b  #'_', d1
        beq   9f
        cmpi.b  #'0', d1
        bcs   8f
        cmpi.b  #'9', d1
        bls   7f
        cmpi.b  #'a', d1
        bcs   8f
        cmpi.b  #'z', d1
        bhi   8f
7:      set_true
9:      rts
8:      set_false
        rts

| do_save: a game saved before under the name is replaced only when the player says so.
do_save:
        tell    text_save_question
        bsr     read_name
        beq   1f
        bra     refuse_line
1:      lea     save_name, a0           | is there a game of that name? (read aside)
        lea     restore_buffer, a1
        move.w  #STATE_LENGTH, d1
        restore_game
        ctst.b  d7
        bne   11f
        tell    text_replace_question
        bsr   ask_yes
        beq   11f
        refuse  text_not_saved
11:     lea     save_name, a0
        lea     state_start, a1
        move.w  #STATE_LENGTH, d1
        save_game
        ctst.b  d7
        beq   2f
        refuse  text_save_failed
2:      lea     text_saved, a0
        bra     say_line

do_restore:
        bsr   restore_asked
        beq   1f
        bra     refuse_line
1:      rts

| restore_asked: asks for a name and restores the game saved under it, then describes the
| room; Z = 1 when it did, Z = 0 with the refusal printed when it could not. The file is
| read aside and taken only when it is a whole game of this world.
restore_asked:
        tell    text_restore_question
        bsr     read_name
        bne   9f
        lea     save_name, a0
        lea     restore_buffer, a1
        move.w  #STATE_LENGTH, d1
        restore_game
        ctst.b  d7
        bne   8f
        cmpi.w  #STATE_LENGTH, d0
        bne   8f
        move.l  restore_buffer, d0
        cmpi.l  #WORLD_SIGNATURE, d0
        bne   8f
        lea     restore_buffer, a0
        lea     state_start, a1
        move.w  #STATE_LENGTH - 1, d0
1:      move.b  (a0)+, (a1)+
        dbf     d0, 1b
        tell    text_restored
        bsr     newline
        move.b  #NO_PICTURE, picture_shown
        bsr     update_picture
        moveq   #1, d0
        bsr     describe_room
        moveq   #0, d0                  | Z = 1
        rts
8:      tell    text_restore_failed
        bsr     newline
        moveq   #1, d0
9:      rts
