| The standard verbs. Each finds its things in noun and second and the direction in
| direction, answers, and returns; after a refusal the line goes on with its next command
| (or, under ALL, with the next thing).

verb_routines:
        .word   VERB_LOOK, do_look - verb_routines
        .word   VERB_EXAMINE, do_examine - verb_routines
        .word   VERB_INVENTORY, do_inventory - verb_routines
        .word   VERB_TAKE, do_take - verb_routines
        .word   VERB_DROP, do_drop - verb_routines
        .word   VERB_PUT, do_put - verb_routines
        .word   VERB_OPEN, do_open - verb_routines
        .word   VERB_CLOSE, do_close - verb_routines
        .word   VERB_LOCK, do_lock - verb_routines
        .word   VERB_UNLOCK, do_unlock - verb_routines
        .word   VERB_GO, do_go - verb_routines
        .word   VERB_ENTER, do_enter - verb_routines
        .word   VERB_EXIT, do_exit - verb_routines
        .word   VERB_CLIMB, do_climb - verb_routines
        .word   VERB_WAIT, do_wait - verb_routines
        .word   VERB_READ, do_read - verb_routines
        .word   VERB_SEARCH, do_search - verb_routines
        .word   VERB_SCORE, do_score - verb_routines
        .word   VERB_FULL_SCORE, do_full_score - verb_routines
        .word   VERB_HINT, do_hint - verb_routines
        .word   VERB_HELP, do_help - verb_routines
        .word   VERB_SAVE, do_save - verb_routines
        .word   VERB_RESTORE, do_restore - verb_routines
        .word   VERB_RESTART, do_restart - verb_routines
        .word   VERB_QUIT, do_quit - verb_routines
        .word   VERB_NORMAL, do_normal - verb_routines
        .word   VERB_BRIEF, do_brief - verb_routines
        .word   VERB_VERBOSE, do_verbose - verb_routines
        .word   VERB_TITLE, do_title - verb_routines
        .word   VERB_FASTER, do_faster - verb_routines
        .word   VERB_SLOWER, do_slower - verb_routines
        .word   VERB_PRINTER, do_printer - verb_routines
        .word   VERB_CREDITS, do_credits - verb_routines
        .word   0, cannot_do - verb_routines

| run_verb: the library's routine for verb; a verb of the game's own that the game did not
| answer gets a polite refusal.
run_verb:
        lea     verb_routines, a0
        bra     dispatch_verb
cannot_do:
        refuse  text_cannot_do

| dispatch_verb: jumps to the routine for verb in the table at A0: pairs of a verb and the
| routine's offset from the table, ended by 0 and the offset of the routine for any other.
dispatch_verb:
        movea.l a0, a1
        moveq   #0, d1
        move.b  verb, d1
1:      move.w  (a0)+, d0
        beq   2f
        cmp.w   d1, d0
        beq   2f
        addq.w  #2, a0
        bra   1b
2:      move.w  (a0), d0
        jmp     0(a1, d0.w)

| say_line: the text at A0 and a line end.
say_line:
        bsr     print_text
        bra     newline

do_look:
        moveq   #1, d0
        bra     describe_room

do_examine:
        bsr   need_noun
        move.b  noun, d0
        bra     describe_thing

do_inventory:
        moveq   #THING_PLAYER, d0
        moveq   #1, d2
        bsr     gather
        ctst.w  d1
        bne   1f
        tell    text_carry_nothing
        bra     newline
1:      tell    text_carrying
        lea     list_buffer, a1
        bsr     print_list
        moveq   #'.', d1
        bsr     putc
        moveq   #THING_PLAYER, d0
        bsr     contents_everywhere
        bra     newline

| take_thing: thing D0.b into the player's hands, or a refusal.
take_thing:
        cmpi.b  #THING_PLAYER, d0
        bne   1f
        refuse  text_take_yourself
1:      bsr     location_of
        cmpi.b  #THING_PLAYER, d1
        bne   2f
        refuse  text_already_have
2:      bsr     is_portable
        beq   3f
        tell    text_cannot_take
        bsr     print_the
        refuse  text_full_stop
3:      moveq   #THING_PLAYER, d1
        bra     move_thing

do_take:
        bsr   need_noun
        move.b  noun, d0
        ctst.b  second                  | TAKE X FROM Y: X must be in or on Y
        beq   1f
        cmpi.b  #SPECIAL_FROM, preposition
        beq   2f
        reject  text_not_understood
2:      bsr     location_of
        cmp.b   second, d1
        beq   1f
        bsr     print_the_is
        tell    text_not_in
        move.b  second, d0
        bsr     print_the
        refuse  text_full_stop
1:      move.b  noun, d0
        bsr   take_thing
        tell    text_taken
        bra     newline

do_drop:
        bsr     need_noun
        move.b  noun, d0
        bsr     location_of
        cmpi.b  #THING_PLAYER, d1
        beq   1f
        tell    text_not_carrying
        bsr     print_the
        refuse  text_full_stop
1:      bsr     here
        bsr     move_thing
        tell    text_dropped
        bra     newline

| do_put: PUT X IN Y or PUT X ON Y; X is taken first when the player does not hold it.
do_put:
        bsr     need_noun
        move.b  second, d0
        beq     ask_where_to_put
        cmpi.b  #SPECIAL_INTO, preposition
        beq   11f
        cmpi.b  #SPECIAL_ONTO, preposition
        beq   11f
        reject  text_not_understood
11:     cmpi.b  #SPECIAL_ONTO, preposition
        beq   3f
        bsr     is_container
        beq   2f
        tell    text_cannot_put_in
        bsr     print_the
        refuse  text_full_stop
2:      bsr     is_open
        beq   4f
        bsr     print_the_is
        refuse  text_closed_end
3:      bsr     is_surface
        beq   4f
        tell    text_no_room_on
        bsr     print_the
        refuse  text_full_stop
4:      move.b  noun, d0
        move.b  second, d1
        exg     d0, d1
        bsr     inside_of               | Y in X (or X itself)?
        bne   5f
        tell    text_cannot_put_inside_itself
        move.b  noun, d0
        bsr     print_the
        refuse  text_inside_itself_end
5:      move.b  noun, d0
        bsr     location_of
        cmpi.b  #THING_PLAYER, d1
        beq   6f
        tell    text_first_taking       | the implicit TAKE
        bsr     print_the
        tell    text_bracket_end
        bsr     newline
        bsr     take_thing
6:      move.b  second, d1
        bsr     move_thing
        tell    text_you_put
        bsr     print_the
        lea     text_in, a0
        cmpi.b  #SPECIAL_ONTO, preposition
        bne   7f
        lea     text_on, a0
7:      bsr     print_text
        move.b  second, d0
        bsr     print_the
        tell    text_full_stop
        bra     newline

do_open:
        bsr     need_noun
        move.b  noun, d0
        bsr     is_openable
        beq   1f
        tell    text_cannot_open
        bsr     print_the
        refuse  text_full_stop
1:      bsr     is_open
        bne   2f
        bsr     print_the_is
        refuse  text_already_open_end
2:      bsr     is_locked
        bne   3f
        bsr     print_the_is
        refuse  text_locked_end
3:      moveq   #STATE_OPEN, d1
        bsr     set_state
        tell    text_you_open
        bsr     print_the
        tell    text_full_stop
        bsr     describe_contents
        bra     newline

do_close:
        bsr     need_noun
        move.b  noun, d0
        bsr     is_openable
        beq   1f
        tell    text_cannot_close
        bsr     print_the
        refuse  text_full_stop
1:      bsr     is_open
        beq   2f
        bsr     print_the_is
        refuse  text_already_closed_end
2:      moveq   #STATE_OPEN, d1
        bsr     clear_state
        tell    text_you_close
        bsr     print_the
        tell    text_full_stop
        bra     newline

| the_key: the key for thing noun, or a refusal: the one named WITH, or the one the player
| holds (named in brackets, an implicit choice).
the_key:
        move.b  noun, d0
        lea     thing_key, a0
        andi.w  #0xFF, d0
        move.b  0(a0, d0.w), d2         | the key that fits
        move.b  second, d0
        beq   3f
        cmp.b   d2, d0
        beq   1f
        bsr     print_the_capital
        tell    text_does_not_fit
        move.b  noun, d0
        bsr     print_the
        refuse  text_full_stop
1:      bsr     carried
        beq   2f
        tell    text_not_holding
        bsr     print_the
        refuse  text_full_stop
2:      rts
3:      move.b  d2, d0
        bsr     carried
        beq   4f
        refuse  text_no_key
4:      move.b  d0, second
        tell    text_with_bracket
        bsr     print_the
        tell    text_bracket_end
        bra     newline

do_lock:
        bsr     need_noun
        move.b  noun, d0
        bsr     is_lockable
        beq   1f
        tell    text_cannot_lock
        bsr     print_the
        refuse  text_full_stop
1:      bsr     is_locked
        bne   2f
        bsr     print_the_is
        refuse  text_already_locked_end
2:      bsr     is_open
        bne   3f
        tell    text_close_first
        bsr     print_the
        refuse  text_first_end
3:      bsr   the_key
        move.b  noun, d0
        moveq   #STATE_LOCKED, d1
        bsr     set_state
        tell    text_you_lock
        bsr     print_the
        tell    text_full_stop
        bra     newline

do_unlock:
        bsr     need_noun
        move.b  noun, d0
        bsr     is_lockable
        beq   1f
        bsr     print_the_capital
        refuse  text_no_lock
1:      bsr     is_locked
        beq   2f
        bsr     print_the_is
        refuse  text_not_locked_end
2:      bsr     the_key
        move.b  noun, d0
        moveq   #STATE_LOCKED, d1
        bsr     clear_state
        tell    text_you_unlock
        bsr     print_the
        tell    text_full_stop
        bra     newline

| go_direction: through the exit of the player's room in direction D0.b: a refusal names
| the ways there are; a closed door on the way is opened first unless it is locked.
go_direction:
        move.b  d0, d2
        bsr     here
        move.b  d1, d0
        lea     thing_exits, a0
        bsr     thing_field
        move.l  a0, d1
        beq   8f
1:      move.b  (a0), d1
        beq   8f
        cmp.b   d2, d1
        beq   2f
        addq.w  #5, a0
        bra   1b
2:      move.b  1(a0), d3               | where it leads
        bne   3f
        moveq   #0, d1                  | a refusal of its own
        move.b  3(a0), d1
        lsl.w   #8, d1
        move.b  4(a0), d1
        movea.l d1, a0
        bsr     print_text
        bra     refuse_line
3:      move.b  2(a0), d0               | a door on the way
        beq   5f
        bsr     is_open
        beq   5f
        bsr     is_locked
        bne   4f
        bsr     print_the_is
        refuse  text_locked_end
4:      tell    text_first_opening
        bsr     print_the
        tell    text_bracket_end
        bsr     newline
        moveq   #STATE_OPEN, d1
        bsr     set_state
5:      move.b  d3, thing_location + THING_PLAYER
        bra     arrive
8:      bsr     list_exits
        bra     refuse_line

| list_exits: "You can go north, east or up from here." or that there is no way on.
list_exits:
        bsr     here
        move.b  d1, d0
        lea     thing_exits, a0
        bsr     thing_field
        lea     list_buffer, a1
        moveq   #0, d2
        move.l  a0, d1
        beq   3f
1:      move.b  (a0), d1
        beq   3f
        ctstd.b 1, a0
        beq   2f
        move.b  d1, (a1)+
        addq.w  #1, d2
2:      addq.w  #5, a0
        bra   1b
3:      ctst.w  d2
        bne   4f
        tell    text_no_way
        rts
4:      tell    text_you_can_go
        lea     list_buffer, a1
5:      moveq   #0, d0
        move.b  (a1)+, d0
        add.w   d0, d0
        lea     direction_names, a0
        move.w  0(a0, d0.w), d0
        andi.l  #0xFFFF, d0
        movea.l d0, a0
        bsr     print_text
        subq.w  #1, d2
        beq   6f
        lea     text_comma, a0
        cmpi.w  #1, d2
        bne   51f
        lea     text_or, a0
51:     bsr     print_text
        bra   5b
6:      tell    text_from_here
        rts

do_go:
        move.b  direction, d0
        bne     go_direction
        refuse  text_which_way

| do_enter: ENTER alone goes in; ENTER a door goes through it.
do_enter:
        move.b  noun, d0
        bne   1f
        moveq   #DIR_IN, d0
        bra     go_direction
1:      bsr     is_door
        bne   3f
        bsr     door_here
        bne   3f
        move.b  d0, d2                  | the direction of the exit through it
        bsr     here
        move.b  d1, d0
        lea     thing_exits, a0
        bsr     thing_field
2:      cmp.b   2(a0), d2
        beq   21f
        addq.w  #5, a0
        bra   2b
21:     move.b  (a0), d0
        bra     go_direction
3:      tell    text_cannot_enter
        bsr     print_the
        refuse  text_full_stop

do_exit:
        moveq   #DIR_OUT, d0
        bra     go_direction

| do_climb: CLIMB, or CLIMB the path, the stair ...: up where there is a way up, else down.
do_climb:
        moveq   #DIR_UP, d0
        bsr     here
        move.l  d0, -(a7)
        move.b  d1, d0
        lea     thing_exits, a0
        bsr     thing_field
        move.l  (a7)+, d0
        move.l  a0, d1
        beq   9f
1:      move.b  (a0), d1
        beq   8f
        cmpi.b  #DIR_UP, d1
        beq   9f
        addq.w  #5, a0
        bra   1b
8:      ctst.b  noun                    | no way up: a thing climbed may lead down
        beq   9f
        moveq   #DIR_DOWN, d0
9:      bra     go_direction

do_wait:
        lea     text_time_passes, a0
        bra     say_line

do_read:
        bsr     need_noun
        move.b  noun, d0
        bsr     is_readable
        beq   1f
        tell    text_nothing_written
        bsr     print_the
        refuse  text_full_stop
1:      lea     thing_read, a0
        bsr     thing_field
        bra     say_line

do_search:
        bsr     need_noun
        move.b  noun, d0
        bsr     is_container
        beq   1f
        bsr     is_surface
        beq   2f
        tell    text_nothing_found
        bsr     print_the
        refuse  text_full_stop
1:      bsr     is_open
        beq   2f
        bsr     print_the_is
        refuse  text_closed_end
2:      bsr     describe_contents
        beq   3f
        bsr     print_the_is
        tell    text_empty_end
3:      bra     newline
