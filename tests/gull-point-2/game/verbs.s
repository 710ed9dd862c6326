| The verbs of the story. Each handler gets the parsed command (command_object,
| command_second, command_direction) and prints its answer, ending with a line end.

| One handler per word of the VERBS section, in its order.
verb_handlers:
        .word   verb_look - verb_handlers, verb_take - verb_handlers
        .word   verb_drop - verb_handlers, verb_examine - verb_handlers
        .word   verb_inventory - verb_handlers, verb_open - verb_handlers
        .word   verb_close - verb_handlers, verb_unlock - verb_handlers
        .word   verb_lock - verb_handlers, verb_light - verb_handlers
        .word   verb_fill - verb_handlers, verb_read - verb_handlers
        .word   verb_search - verb_handlers, verb_go - verb_handlers
        .word   verb_wait - verb_handlers, verb_score - verb_handlers
        .word   verb_hint - verb_handlers, verb_help - verb_handlers
        .word   verb_quit - verb_handlers, verb_save - verb_handlers
        .word   verb_restore - verb_handlers, verb_restart - verb_handlers
        .word   verb_normal - verb_handlers, verb_brief - verb_handlers
        .word   verb_verbose - verb_handlers, verb_title - verb_handlers
        .word   verb_faster - verb_handlers, verb_slower - verb_handlers
        .word   verb_printer - verb_handlers, verb_credits - verb_handlers
        .word   verb_half - verb_handlers, verb_listen - verb_handlers
        .word   verb_pour - verb_handlers, verb_row - verb_handlers
        .word   verb_swim - verb_handlers, verb_again - verb_handlers
        .if     (. - verb_handlers) / 2 != SEC_VERBS_WORDS
        .error  "verb_handlers needs one handler per word of the VERBS section"
        .endif
| Whether each verb takes a move (the others are about the game, not in it).
verb_counts:
        .byte   1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0
        .byte   0, 0, 0, 0, 0, 1, 1, 1, 1, 0
        .if     . - verb_counts != SEC_VERBS_WORDS
        .error  "verb_counts needs one entry per word of the VERBS section"
        .endif
        .even

| need_object: D0.w := the command's object and A0 its record; without one, ask what (the
| line goes on with the answer); ALL leaves the handler that called (drop_return).
need_object:
        moveq   #0, d0
        move.b  command_object, d0
        beq.s   ask_object
        cmpi.b  #ALL, d0
        bne.w   object_record
        move.w  #MSG_ONE_AT_A_TIME, d0
        bra.w   reply_from

| ask_object: "What do you want to take?", the answer going in after the verb.
ask_object:
        move.w  #MSG_WHAT, d0
        bsr     message
        moveq   #0, d2
        move.b  command_verb, d2
        movea.w #SEC_VERBS_START, a1
        skip_dictionary_words
        moveq   #0, d1
        print_dictionary_word
        bsr     resume_message
        movea.l object_end, a0
        lea     no_words, a2
        bra.w   ask_into_command

| reply: print message D0.w and a line end; reply_from: the same, leaving the handler.
reply:
        bsr     message
        ccall   CALL_newline
        rts
reply_from:
        bsr     message
        ccall   CALL_newline
        drop_return

| award: points D1.w for deed D0.w (SC_...), once.
award:
        cpush   d0, d1, d2
        move.w  scored, d2
        btst    d0, d2
        bne.s   1f
        bset    d0, d2
        move.w  d2, scored
        add.w   d1, score
        move.w  #MSG_POINTS, d0
        bsr     message
        move.w  d1, d0
        ccall   CALL_print_number
        bsr     resume_plural
        ccall   CALL_newline
1:      cpop    d0, d1, d2
        rts

| describe_room: the room (in full when D0.b is non-zero or the mode asks for it) and what
| lies in it.
describe_room:
        cpush   d0, d1, a0
        moveq   #0, d1
        move.b  room, d1
        bsr     room_is_lit
        beq.s   1f
        move.w  #MSG_CAVE_DARK, d0
        bsr     reply
        bra.s   9f
1:      lea     visited, a0
        ctst.b  d0
        bne.s   3f
        cmpi.b  #DESCRIBE_VERBOSE, describe_mode
        beq.s   3f
        cmpi.b  #DESCRIBE_BRIEF, describe_mode
        beq.s   2f
        move.b  0(a0, d1.w), d0         | MOVE sets Z as a test would
        beq.s   3f
2:      lea     room_short, a0
        bra.s   4f
3:      lea     room_long, a0
4:      moveq   #0, d0
        move.b  0(a0, d1.w), d0
        bsr     reply
        lea     visited, a0
        move.b  #1, 0(a0, d1.w)
        bsr     list_objects
9:      cpop    d0, d1, a0
        rts

| arrive: the room's picture, then the room as the description mode says.
arrive:
        bsr     show_room_picture
        moveq   #0, d0
        bra.s   describe_room

verb_look:
        moveq   #1, d0
        bra.s   describe_room

verb_inventory:
        bra.w   inventory

verb_take:
        move.b  command_object, d0
        beq.w   ask_object
        cmpi.b  #ALL, d0
        beq.s   take_all
| take_one: take object D0.b.
take_one:
        cpush   d0, d1, a0
        bsr     carried
        bne.s   1f
        move.w  #MSG_ALREADY_HAVE, d0
        bra.s   8f
1:      bsr     object_record
        cmpi.b  #PORTABLE, O_CLASS(a0)
        beq.s   2f
        move.w  #MSG_FIXED, d0
        bra.s   8f
2:      moveq   #CARRIED, d1
        bsr     move_object
        move.w  d0, d1
        move.w  #MSG_TAKEN, d0
        bsr     reply
        moveq   #SC_LANTERN, d0
        cmpi.b  #OBJ_LANTERN, d1
        beq.s   3f
        moveq   #SC_BLUE_KEY, d0
        cmpi.b  #OBJ_BLUE_KEY, d1
        bne.s   9f
3:      moveq   #5, d1
        bsr     award
        bra.s   9f
8:      bsr     reply
9:      cpop    d0, d1, a0
        rts

| take_all: every portable thing here that can be reached: byte 1 of its record is PORTABLE
| and byte 0 (AND 0x3F) this room.
take_all:
        cpush   d0, d1, d2, d3, d4, d5, d6, a0
        moveq   #0, d6
        moveq   #1, d0
        object_address
        moveq   #1, d3
        moveq   #OBJ_COUNT, d4
        moveq   #1, d5                  | match bytes 1 and 0
        moveq   #0, d2
        move.b  room, d2
        lsl.w   #8, d2
        move.b  #PORTABLE, d2
1:      find_object_by_key
        bcc.s   3f
        move.w  d3, d0
        subq.w  #1, d0
        ccall   CALL_accessible
        bne.s   1b
        ccall   CALL_print_name
        moveq   #':', d1
        bsr     putc
        move.l  a0, -(a7)
        bsr     take_one
        movea.l (a7)+, a0
        addq.w  #1, d6
        bra.s   1b
3:      ctst.w  d6
        bne.s   4f
        move.w  #MSG_NOTHING_TO_ALL, d0
        bsr     reply
4:      cpop    d0, d1, d2, d3, d4, d5, d6, a0
        rts

verb_drop:
        move.b  command_object, d0
        beq.w   ask_object
        cmpi.b  #ALL, d0
        beq.s   drop_all
| drop_one: drop object D0.b.
drop_one:
        cpush   d0, d1
        bsr     carried
        beq.s   1f
        move.w  #MSG_NOT_HELD, d0
        bsr     reply
        bra.s   9f
1:      move.b  room, d1
        bsr     move_object
        move.w  #MSG_DROPPED, d0
        bsr     reply
9:      cpop    d0, d1
        rts

drop_all:
        cpush   d0, d1, d2, d3, d4, d5, d6, a0
        moveq   #0, d6
        moveq   #1, d0
        object_address
        moveq   #1, d3
        moveq   #OBJ_COUNT, d4
        moveq   #0, d5
        moveq   #CARRIED, d2
1:      find_object_by_key
        bcc.s   3f
        move.w  d3, d0
        subq.w  #1, d0
        ccall   CALL_print_name
        moveq   #':', d1
        bsr     putc
        move.l  a0, -(a7)
        bsr     drop_one
        movea.l (a7)+, a0
        addq.w  #1, d6
        bra.s   1b
3:      ctst.w  d6
        bne.s   4f
        move.w  #MSG_NOTHING_HELD, d0
        bsr     reply
4:      cpop    d0, d1, d2, d3, d4, d5, d6, a0
        rts

verb_examine:
        bsr     need_object
        cmpi.b  #OBJ_FLOWERS, d0
        beq.s   examine_flowers
        cmpi.b  #OBJ_GARDEN, d0
        beq.s   examine_flowers
        move.w  d0, -(a7)
        bsr.s   describe_object
        move.w  (a7)+, d0
        bsr     object_record
        btst    #3, O_FLAGS(a0)         | F_CONTAINER and F_OPEN: what it holds as well
        beq.s   9f
        btst    #1, O_FLAGS(a0)
        bne.w   list_contents
9:      rts

| describe_object: what EXAMINE says of object D0.b with record A0 (a lamp as it is now).
describe_object:
        move.w  #MSG_X_LANTERN_LIT, d1
        cmpi.b  #OBJ_LANTERN, d0
        beq.s   1f
        cmpi.b  #OBJ_LAMP, d0
        bne.s   2f
        move.w  #MSG_X_LAMP_LIT, d1
1:      ctstd.w O_MARKS, a0
        bne.s   3f
        move.w  #MSG_X_LAMP_FULL, d1
        btst    #4, O_FLAGS(a0)         | F_FILLED
        bne.s   3f
2:      moveq   #0, d1
        move.b  O_EXAMINE(a0), d1
3:      move.w  d1, d0
        bra.w   reply

| The red key is hidden in the flowers until they (or the garden) are looked at closely.
examine_flowers:
        moveq   #OBJ_RED_KEY, d0
        bsr     object_record
        btst    #0, O_HIDDEN(a0)
        bne.s   1f
        move.w  #MSG_X_FLOWERS, d0
        bra.w   reply
1:      bclr    #0, O_HIDDEN(a0)
        move.w  #MSG_X_FLOWERS_KEY, d0
        bsr     reply
        move.b  #OBJ_RED_KEY, it_object
        moveq   #SC_RED_KEY, d0
        moveq   #5, d1
        bra.w   award

| verb_search: SEARCH, LOOK IN, LOOK UNDER. A container shows what it holds.
verb_search:
        moveq   #0, d0
        move.b  command_object, d0
        cmpi.b  #OBJ_FLOWERS, d0
        beq.s   examine_flowers
        cmpi.b  #OBJ_GARDEN, d0
        beq.s   examine_flowers
        ctst.b  d0
        beq.s   1f
        cmpi.b  #ALL, d0
        beq.s   1f
        bsr     object_record
        btst    #3, O_FLAGS(a0)         | F_CONTAINER
        beq.s   1f
        btst    #1, O_FLAGS(a0)         | F_OPEN
        bne.w   list_contents
        move.w  #MSG_INSIDE_CLOSED, d1
        bra.w   say_about
1:      move.w  #MSG_SEARCH_NOTHING, d0
        bra.w   reply

verb_open:
        ctst.b  command_object
        beq.w   picture_open
        bsr     need_object
        move.b  O_FLAGS(a0), d1
        move.w  #MSG_CANT_OPEN, d0
        btst    #2, d1                  | F_OPENABLE
        beq.s   8f
        move.w  #MSG_ALREADY_OPEN, d0
        btst    #1, d1                  | F_OPEN
        bne.s   8f
        move.w  #MSG_LOCKED, d0
        btst    #0, d1                  | F_LOCKED
        bne.s   8f
        bset    #1, O_FLAGS(a0)
        moveq   #LINK_IN, d1            | what it holds can be reached
        moveq   #0, d0
        move.b  command_object, d0
        bsr     link_contents
        moveq   #0, d1
        move.b  command_object, d1
        cmpi.b  #OBJ_CHEST, d1
        bne.s   1f
        move.w  #MSG_CHEST_OPENED, d0
        bsr     reply
        moveq   #SC_CHEST, d0
        moveq   #5, d1
        bra.w   award
1:      move.w  #MSG_OPENED, d0
        bsr     reply
        cmpi.b  #OBJ_DOOR, d1
        bne.s   9f
        moveq   #SC_DOOR, d0
        moveq   #5, d1
        bra.w   award
8:      bra.w   reply
9:      rts

verb_close:
        ctst.b  command_object
        beq.w   picture_close
        bsr     need_object
        move.b  O_FLAGS(a0), d1
        move.w  #MSG_CANT_OPEN, d0
        btst    #2, d1
        beq.s   8f
        move.w  #MSG_ALREADY_CLOSED, d0
        btst    #1, d1
        beq.s   8f
        bclr    #1, O_FLAGS(a0)
        moveq   #LINK_SHUT, d1          | its contents are shut in
        moveq   #0, d0
        move.b  command_object, d0
        bsr     link_contents
        move.w  #MSG_CLOSED, d0
8:      bra.w   reply

| link_contents: every object inside object D0.w gets the link kind D1.b.
link_contents:
        cpush   d0, d2, a0
        move.w  d0, d2
        moveq   #OBJ_COUNT - 1, d0
1:      object_address
        cmp.w   O_PARENT(a0), d2
        bne.s   2f
        move.b  d1, O_LINK(a0)
2:      subq.w  #1, d0
        bne.s   1b
        cpop    d0, d2, a0
        rts

| the_key: D1.w := the key for the lock of record A0: the second object of the command, or
| the right key when it is carried. Leaves the handler when there is none in hand.
the_key:
        moveq   #0, d1
        move.b  command_second, d1
        bne.s   1f
        move.b  O_KEY(a0), d1
        exg     d0, d1
        bsr     carried
        exg     d0, d1
        beq.s   2f
        move.w  #MSG_UNLOCK_WITH, d0    | ask, and put "with" and the answer after the command
        bsr     message
        movea.l after_command, a0
        lea     with_word, a2
        bra.w   ask_into_command
1:      exg     d0, d1
        bsr     carried
        exg     d0, d1
        beq.s   3f
        move.w  #MSG_HOLD_IT, d0
        bra.w   reply_from
3:      cmp.b   O_KEY(a0), d1
        beq.s   2f
        move.w  #MSG_WRONG_KEY, d0
        bra.w   reply_from
2:      rts

verb_unlock:
        bsr     need_object
        move.w  #MSG_CANT_UNLOCK, d0
        ctstd.b O_KEY, a0
        beq.s   8f
        move.w  #MSG_NOT_LOCKED, d0
        btst    #0, O_FLAGS(a0)
        beq.s   8f
        bsr.s   the_key
        bclr    #0, O_FLAGS(a0)
        move.w  #MSG_UNLOCKED, d0
8:      bra.w   reply

verb_lock:
        bsr     need_object
        move.w  #MSG_CANT_UNLOCK, d0
        ctstd.b O_KEY, a0
        beq.s   8f
        move.w  #MSG_LOCKED, d0
        btst    #0, O_FLAGS(a0)
        bne.s   8f
        move.w  #MSG_CLOSE_FIRST, d0
        btst    #1, O_FLAGS(a0)
        bne.s   8f
        bsr.w   the_key
        bset    #0, O_FLAGS(a0)
        move.w  #MSG_LOCKED_AGAIN, d0
8:      bra.w   reply

| has_matches: leave the handler with "nothing to light it with" unless the matches are held.
has_matches:
        cpush   d0
        moveq   #OBJ_MATCHES, d0
        bsr     carried
        cpop    d0                      | a MOVEM keeps the flags
        beq.s   1f
        move.w  #MSG_NO_MATCHES, d0
        bra.w   reply_from
1:      rts

verb_light:
        bsr     need_object
        cmpi.b  #OBJ_LANTERN, d0
        beq.s   1f
        cmpi.b  #OBJ_LAMP, d0
        beq.s   2f
        move.w  #MSG_CANT_LIGHT, d0
        bra.w   reply
1:      move.w  #MSG_ALREADY_LIT, d0
        ctstd.w O_MARKS, a0
        bne.w   reply
        bsr.s   has_matches
        move.w  #MARK_LIT, O_MARKS(a0)
        move.w  #MSG_LANTERN_LIT, d0
        bsr     reply
        moveq   #SC_LIT, d0
        moveq   #5, d1
        bsr     award
        cmpi.b  #ROOM_CAVE, room        | the dark cave comes to light
        bne.s   9f
        moveq   #0, d0
        bra.w   describe_room
9:      rts
2:      move.w  #MSG_ALREADY_LIT, d0
        ctstd.w O_MARKS, a0
        bne.w   reply
        move.w  #MSG_LAMP_EMPTY, d0
        btst    #4, O_FLAGS(a0)
        beq.w   reply
        bsr.w   has_matches
        move.w  #MARK_LIT, O_MARKS(a0)
        move.w  #MSG_LAMP_LIT, d0
        bsr     reply
        move.b  #GAME_WON, game_won
        moveq   #SC_LAMP, d0
        moveq   #10, d1
        bra.w   award

verb_fill:
        bsr     need_object
fill_object:
        cmpi.b  #OBJ_LANTERN, d0
        beq.s   1f
        cmpi.b  #OBJ_LAMP, d0
        beq.s   2f
        move.w  #MSG_CANT_FILL, d0
        bra.w   reply
1:      move.w  #MSG_ALREADY_FULL, d0
        bra.w   reply
2:      move.w  #MSG_ALREADY_FULL, d0
        btst    #4, O_FLAGS(a0)
        bne.w   reply
        moveq   #OBJ_CAN, d0
        bsr     carried
        beq.s   3f
        move.w  #MSG_NO_OIL, d0
        bra.w   reply
3:      bset    #4, O_FLAGS(a0)
        move.w  #MSG_LAMP_FILLED, d0
        bsr     reply
        moveq   #SC_FILL, d0
        moveq   #5, d1
        bra.w   award

verb_pour:
        bsr     need_object
        cmpi.b  #OBJ_CAN, d0
        beq.s   1f
        move.w  #MSG_CANT_FILL, d0
        bra.w   reply
1:      moveq   #0, d0
        move.b  command_second, d0
        bne.s   2f
        move.w  #MSG_POUR_WHAT, d0
        bra.w   reply
2:      bsr     object_record
        bra.s   fill_object

verb_read:
        bsr     need_object
        cmpi.b  #OBJ_LOG, d0
        beq.s   1f
        move.w  #MSG_NOTHING_TO_READ, d0
        bra.w   reply
1:      move.w  #MSG_LOG, d0
        bsr     reply
        moveq   #SC_LOG, d0
        moveq   #5, d1
        bra.w   award

verb_go:
        moveq   #0, d1
        move.b  command_direction, d1
        cmpi.b  #NO_DIRECTION, d1
        beq.s   7f
        moveq   #0, d0
        move.b  room, d0
        add.w   d0, d0                  | six exits a room: 2 * room + 4 * room
        add.w   d0, d1
        add.w   d0, d0
        add.w   d0, d1
        lea     exits, a0
        move.b  0(a0, d1.w), d0
        beq.s   6f
        cmpi.b  #EXIT_DOOR, d0
        bne.s   1f
        move.l  d0, -(a7)
        moveq   #OBJ_DOOR, d0
        bsr     object_record
        move.l  (a7)+, d0
        btst    #1, O_FLAGS(a0)
        bne.s   2f
        move.w  #MSG_DOOR_CLOSED, d0
        bra.w   reply
2:      moveq   #ROOM_HALL, d0          | through the door: to the side the player is not on
        cmp.b   room, d0
        bne.s   1f
        moveq   #ROOM_DOORWAY, d0
1:      move.b  d0, room
        bra.w   arrive
6:      bsr     room_is_lit
        beq.s   7f
        move.w  #MSG_DARK_STUMBLE, d0
        bra.w   reply
7:      move.w  #MSG_CANT_GO, d0
        bra.w   reply

verb_wait:
        move.w  #MSG_WAITED, d0
        bra.w   reply

verb_score:
        move.w  #MSG_SCORE, d0
        bsr     score_message
        ccall   CALL_newline
        rts

verb_listen:
        moveq   #OBJ_SHELL, d0
        cmp.b   command_object, d0
        beq.s   1f
        cmp.b   command_second, d0
        beq.s   1f
        move.w  #MSG_LISTEN, d0
        bra.w   reply
1:      move.w  #MSG_LISTEN_SHELL, d0
        bra.w   reply

verb_row:
        move.w  #MSG_NO_BOAT, d0
        cmpi.b  #ROOM_JETTY, room
        bne.w   reply
        move.w  #MSG_BOAT_NO, d0
        bra.w   reply

verb_swim:
        move.w  #MSG_SWIM, d0
        bra.w   reply

| verb_again: AGAIN reaches its handler only when there is no command to repeat.
verb_again:
        move.w  #MSG_NOTHING_TO_REPEAT, d0
        bra.w   reply

verb_help:
        move.w  #MSG_HELP, d0
        bra.w   reply

verb_credits:
        move.w  #MSG_CREDITS, d0
        bra.w   reply

| verb_hint: the next step from where the player stands in the story.
verb_hint:
        lea     hint_rules, a1
1:      moveq   #0, d0
        move.b  (a1)+, d0               | the object the rule looks at
        moveq   #0, d2
        move.b  (a1)+, d2               | what it asks of it
        moveq   #0, d3
        move.b  (a1)+, d3               | the hint when it is not so
        ctst.b  d0
        beq.s   9f
        bsr     object_record
        lea     hint_tests, a2
        add.w   d2, d2
        move.w  0(a2, d2.w), d2
        jsr     0(a2, d2.w)
        beq.s   1b
9:      move.w  d3, d0
        bra.w   reply

| Hint rules, in story order: object, test, hint when the test fails; the last is the end.
        .equ    T_CARRIED, 0
        .equ    T_FOUND, 1
        .equ    T_OPEN, 2
        .equ    T_LIT, 3
        .equ    T_UNLOCKED, 4
        .equ    T_FILLED, 5
        .equ    T_READ, 6
hint_rules:
        .byte   OBJ_LANTERN, T_CARRIED, MSG_HINT_LANTERN
        .byte   OBJ_RED_KEY, T_FOUND, MSG_HINT_RED_KEY
        .byte   OBJ_CHEST, T_OPEN, MSG_HINT_OPEN_CHEST
        .byte   OBJ_LANTERN, T_LIT, MSG_HINT_LIGHT_LANTERN
        .byte   OBJ_BLUE_KEY, T_CARRIED, MSG_HINT_CAVE
        .byte   OBJ_CAN, T_CARRIED, MSG_HINT_CAVE
        .byte   OBJ_DOOR, T_OPEN, MSG_HINT_DOOR
        .byte   OBJ_LOG, T_READ, MSG_HINT_LOG
        .byte   OBJ_LAMP, T_FILLED, MSG_HINT_FILL
        .byte   0, 0, MSG_HINT_LIGHT_LAMP
        .even
| Tests on object D0 with record A0: Z = 1 when it holds.
hint_tests:
        .word   hint_carried - hint_tests, hint_found - hint_tests, hint_open - hint_tests
        .word   hint_lit - hint_tests, hint_unlocked - hint_tests, hint_filled - hint_tests
        .word   hint_read - hint_tests
hint_carried:
        cmpi.b  #CARRIED, O_WHERE(a0)
        rts
hint_found:
        btst    #7, O_FLAGS(a0)         | moved from its first place
        beq.s   hint_false
        set_true
        rts
hint_open:
        btst    #1, O_FLAGS(a0)
        beq.s   hint_false
        set_true
        rts
hint_lit:
        ctstd.w O_MARKS, a0
        beq.s   hint_false
        set_true
        rts
hint_unlocked:
        btst    #0, O_FLAGS(a0)
        rts
hint_filled:
        btst    #4, O_FLAGS(a0)
        beq.s   hint_false
        set_true
        rts
hint_read:
        btst    #SC_LOG, scored + 1     | the low byte of the word
        beq.s   hint_false
        set_true
        rts
hint_false:
        set_false
        rts
