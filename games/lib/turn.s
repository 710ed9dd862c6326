| The start, the turn and the end of the game.

adventure_start:
        move.l  #STACK_TOP, a7
        move.b  #NO_PICTURE, picture_shown
        move.b  #NO_PICTURE, ending_picture
        clr.b   last_command
        clr.w   oops_word
        clr.b   question
        move.w  game_intro, d0
        beq   1f
        andi.l  #0xFFFF, d0
        movea.l d0, a0
        bsr     print_text
        bsr     paragraph
1:      bsr   welcome_back
        bsr     arrive

| next_turn: the status line, the prompt and a line of commands.
next_turn:
        move.l  #STACK_TOP, a7
        move.l  #next_turn, abort_target
        bsr     status_line
        bsr     paragraph
        tell    text_prompt
        lea     line_buffer, a0
        moveq   #0, d4
        bsr     read_line
| start_line: the line in line_buffer, command after command.
start_line:
        move.l  #STACK_TOP, a7
        lea     line_buffer, a0
        lea     line_tokens, a1
        bsr     tokenize
        move.w  d0, line_count
        clr.w   token_index
        ctst.w  d0
        beq   1f
        ctst.b  question
        beq   next_command
        bra     answer_question
1:      clr.b   question
        reject  text_pardon
next_command:
        move.l  #STACK_TOP, a7
        move.w  token_index, d0
        cmp.w   line_count, d0
        bcc   next_turn
        lea     line_tokens, a1
        bsr     special_of
        cmpi.b  #SPECIAL_THEN, d1
        beq   2f
        cmpi.b  #SPECIAL_AND, d1
        bne   1f
| AND before a thing rather than a verb: TAKE THE KEY AND THE LAMP takes both.
        addq.w  #1, d0
        cmp.w   line_count, d0
        bcc   2f
        bsr     entry_of
        beq   2f
        ctstd.b ENTRY_VERB, a2
        bne   2f
        ctstd.b ENTRY_DIRECTION, a2
        bne   2f
        ctst.b  verb
        beq   2f
        move.b  #1, continued
2:      addq.w  #1, token_index
        bra   next_command
1:      bsr     parse_command
        bsr   carry_out
        bra   next_command

| carry_out: the command parsed; the game may answer it first. ALL runs it for each thing
| it stands for. Then, unless the verb takes no time, a move passes.
carry_out:
        cmpi.b  #ALL_THINGS, noun
        beq   all_things
        ctst.b  second
        beq   1f
        cmpi.b  #ALL_THINGS, second
        bne   1f
        reject  text_not_all
1:      move.b  noun, d0
        cmpi.b  #THING_PLAYER, d0
        bls   2f
        move.b  d0, it_thing
2:      bsr   one_command
        bra   a_move_passes
one_command:
        bsr     game_command
        beq   1f
        bra     run_verb
1:      rts

| all_things: TAKE ALL (what is in reach and can be taken), DROP ALL and PUT ALL (what is
| carried, but not the thing it goes in or on), each answered after its name.
all_things:
        cmpi.b  #VERB_PUT, verb
        bne   0f
        ctst.b  second
        beq     ask_where_to_put
0:      moveq   #THING_COUNT - 1, d3
1:      cmpi.b  #THING_PLAYER, d3
        bls   8f
        move.b  d3, d0
        cmp.b   second, d0
        beq   7f
        bsr     location_of
        cmpi.b  #VERB_TAKE, verb
        bne   2f
        cmpi.b  #THING_PLAYER, d1
        beq   7f
        bsr     is_portable
        bne   7f
        bsr     in_scope
        bne   7f
        bra   3f
2:      cmpi.b  #VERB_DROP, verb
        beq   21f
        cmpi.b  #VERB_PUT, verb
        bne   9f
21:     cmpi.b  #THING_PLAYER, d1
        bne   7f
3:      move.b  d0, noun
        addq.b  #1, all_count
        bsr     capital
        bsr     print_name
        tell    text_colon
        move.l  a7, all_stack           | a refusal goes on with the next thing
        move.b  d3, all_thing
        bsr   one_command
all_next:
        clr.l   all_stack
        moveq   #0, d3
        move.b  all_thing, d3
7:      subq.b  #1, d3
        bra   1b
8:      ctst.b  all_count
        bne   81f
        reject  text_nothing_for_all
81:     clr.b   all_count
        move.b  #ALL_THINGS, noun
        bra   a_move_passes
9:      reject  text_not_all

| a_move_passes: after a command that takes time: the move is counted, the game's turn
| runs, points are given and the endings are looked at; the picture follows the room.
a_move_passes:
        moveq   #0, d0
        move.b  verb, d0
        lea     verb_meta, a0
        move.b  0(a0, d0.w), d0
        bne   9f
        addq.w  #1, moves
        bsr     game_turn
        bsr   award_points
        bsr     update_picture
        bsr     check_endings
9:      rts

| award_points: the points of each deed whose conditions now hold for the first time.
award_points:
        cpush   d0, a0, a1, a2
        lea     points_table, a1
        lea     points_done, a2
1:      move.w  (a1), d0
        beq   9f
        ctst.b  (a2)
        bne   2f
        moveq   #0, d0
        move.w  2(a1), d0
        movea.l d0, a0
        bsr     check_conditions
        bne   2f
        move.b  #1, (a2)
        move.w  (a1), d0
        add.w   d0, score
        bsr     paragraph
        tell    text_score_up
        bsr     print_count
        lea     text_points_bracket, a0
        cmpi.w  #1, d0
        bne   11f
        lea     text_point_bracket, a0
11:     bsr     print_text
        bsr     newline
2:      addq.w  #6, a1
        addq.w  #1, a2
        bra   1b
9:      cpop    d0, a0, a1, a2
        rts

| check_endings: the first ending whose conditions hold ends the game.
check_endings:
        lea     ending_table, a1
1:      move.w  (a1), d0
        beq   9f
        moveq   #0, d1
        move.w  2(a1), d1
        movea.l d1, a0
        bsr     check_conditions
        beq   2f
        addq.w  #6, a1
        bra   1b
2:      moveq   #0, d1
        move.w  4(a1), d1
        movea.l d1, a0
        move.b  (a1), ending_picture
        bra   end_game
9:      rts

| end_game: the game ends, won (D0.b GAME_WON) or lost (GAME_LOST), with the text at A0:
| then the score, and the choice of RESTART, RESTORE or QUIT. An ending with a picture of
| its own closes the area first, so that the whole text stands on the screen, and shows the
| picture once the player has read it.
end_game:
        move.b  d0, game_over
        move.l  #STACK_TOP, a7
        cmpi.b  #NO_PICTURE, ending_picture
        beq   1f
        moveq   #PICTURE_CLOSE, d2
        picture_service
        move.b  #NO_PICTURE, picture_shown
1:      bsr     paragraph
        bsr     print_text
        bsr     paragraph
        move.b  ending_picture, d0
        cmpi.b  #NO_PICTURE, d0
        beq   1f
        tell    text_more
        lea     answer_buffer, a0
        moveq   #1, d4
        bsr     read_line
        move.b  ending_picture, d0
        bsr     show_picture
        move.b  #NO_PICTURE, ending_picture
1:      lea     text_lost, a0
        cmpi.b  #GAME_WON, game_over
        bne   2f
        movea.w #SEG_PREFERENCES + PREF_GAMES_WON, a1
        peek_dictionary_byte
        addq.b  #1, d1
        beq   11f                     | 255 games won stay 255
        poke_dictionary_byte
11:     lea     text_won, a0
2:      bsr     print_text
        bsr     paragraph
        bsr     score_sentence
        bsr     newline
        bsr     status_line
the_end_question:
        move.l  #STACK_TOP, a7
        move.l  #the_end_question, abort_target
        bsr     paragraph
        tell    text_end_question
        lea     answer_buffer, a0
        moveq   #1, d4
        bsr     read_line
        lea     answer_tokens, a1
        bsr     tokenize
        ctst.w  d0
        beq   the_end_question
        moveq   #0, d0
        bsr     entry_of
        beq   the_end_question
        move.b  ENTRY_VERB(a2), d0
        cmpi.b  #VERB_RESTART, d0
        bne   2f
        restart_game
        bra     adventure_start
2:      cmpi.b  #VERB_RESTORE, d0
        bne   3f
        bsr     restore_asked
        bne   the_end_question
        clr.b   game_over
        bra     next_turn
3:      cmpi.b  #VERB_QUIT, d0
        bne   the_end_question
farewell:
        tell    text_farewell
        bsr     newline
        quit_game

| arrive: the player has come into a room: its picture and its description (in full the
| first time, or always when VERBOSE, never when BRIEF).
arrive:
        bsr     update_picture
        bsr     here
        move.b  d1, d0
        moveq   #1, d2
        cmpi.b  #DESCRIBE_VERBOSE, describe_mode
        beq   2f
        moveq   #0, d2
        cmpi.b  #DESCRIBE_BRIEF, describe_mode
        beq   2f
        bsr     is_visited
        seq     d2
        not.b   d2
2:      bsr     room_is_lit
        bne   3f
        moveq   #STATE_VISITED, d1
        bsr     set_state
3:      move.b  d2, d0
        bra     describe_room

| A refused command is one the parser understood and the world does not allow ("You already
| have that.", a locked door): like a command carried out, it is followed by the rest of the
| line, for the player meant each command of it. Only a line the parser cannot make a
| command of (an unknown word, a thing not in sight, a question asked back) drops the rest,
| for what follows may have been meant otherwise.
| refuse_with: the text at A0 and a line end; then the line's next command, or under ALL the
| next thing. refuse_line: the same after a text already printed.
refuse_with:
        bsr     print_text
refuse_line:
        bsr     newline
        move.l  all_stack, d0
        beq     next_command
        movea.l d0, a7
        bra     all_next
| reject_with: the text at A0, a line end, and the rest of the line dropped.
reject_with:
        bsr     print_text
        bsr     newline
        clr.l   all_stack
        clr.b   all_count
        movea.l abort_target, a0
        jmp     (a0)

| welcome_back: the game's welcome and the number of games won in this run, once one is.
welcome_back:
        move.w  game_welcome, d0
        beq   9f
        movea.w #SEG_PREFERENCES + PREF_GAMES_WON, a1
        peek_dictionary_byte
        ctst.b  d1
        beq   9f
        andi.l  #0xFFFF, d0
        movea.l d0, a0
        bsr     print_text
        moveq   #' ', d1
        bsr     putc
        peek_dictionary_byte
        moveq   #0, d0
        move.b  d1, d0
        bsr     print_count
        tell    text_full_stop
        bsr     paragraph
9:      rts
