| The words about the game rather than in it: most of them are the menus' command words.
| Those that ask a question end the line: the answer has replaced what was left of it.

        .equ    PREF_PRINTER, 0         | bytes of the PREFERENCES area in the dictionary segment
        .equ    PREF_GAMES_WON, 1

verb_quit:
        say     MSG_QUIT_QUESTION
        bsr     ask_yes
        bne.s   1f
        say     MSG_FAREWELL
        ccall   CALL_newline
        quit_game
1:      fail    MSG_CARRY_ON

verb_restart:
        say     MSG_RESTART_QUESTION
        bsr     ask_yes
        bne.s   1f
        restart_game                    | the program and its state as they were loaded
        bra.w   boot
1:      fail    MSG_CARRY_ON

| read_name: the answer to a question about a file name, in save_name: one word of one to
| eight letters, digits, '-' or '_', which DOS keeps as it is and which names no device, or
| the default name (the dictionary's word KEEPER) for an empty answer. Any other answer fails
| the line.
read_name:
        cpush   d0, d1, d4, a0, a1
        moveq   #1, d4
        bsr     read_line
        lea     line_buffer, a1
        lea     save_name, a0
        moveq   #0, d0                  | letters taken
1:      cmpi.b  #' ', (a1)+
        beq.s   1b
        subq.w  #1, a1
2:      move.b  (a1)+, d1
        beq.s   5f
        cmpi.b  #' ', d1
        beq.s   4f
        bsr.w   name_character
        bne.s   8f
        cmpi.w  #8, d0
        bcc.s   8f                      | a ninth letter
        move.b  d1, (a0)+
        addq.w  #1, d0
        bra.s   2b
4:      cmpi.b  #' ', (a1)+             | only blanks may follow the word
        beq.s   4b
        ctst.b  -(a1)
        bne.s   8f
5:      ctst.w  d0
        bne.s   6f
        movea.w #WA_ADJECTIVES_KEEPER, a1
        copy_dictionary_word            | its last letter comes with bit 7 set
        bclr    #7, -1(a0)
6:      clr.b   (a0)
        bsr.s   device_name
        beq.s   8f
        cpop    d0, d1, d4, a0, a1
        rts
8:      fail    MSG_BAD_NAME

| device_name: Z = 1 when save_name is the name of a DOS device (a file of that name would
| be the device itself, whatever its extension).
device_name:
        cpush   d1, a0, a1
        lea     device_names, a1
1:      ctst.b  (a1)
        beq.s   8f                      | the end of the list: no device
        lea     save_name, a0
2:      move.b  (a1)+, d1
        cmp.b   (a0)+, d1
        bne.s   3f
        ctst.b  d1
        bne.s   2b
        cpop    d1, a0, a1              | the whole name matched (Z = 1 from the test)
        rts
3:      ctst.b  d1                      | to the next name of the list
        beq.s   1b
        move.b  (a1)+, d1
        bra.s   3b
8:      moveq   #1, d1                  | Z = 0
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
        beq.s   9f
        cmpi.b  #'_', d1
        beq.s   9f
        cmpi.b  #'0', d1
        bcs.s   8f
        cmpi.b  #'9', d1
        bls.s   7f
        cmpi.b  #'a', d1
        bcs.s   8f
        cmpi.b  #'z', d1
        bhi.s   8f
7:      set_true
9:      rts
8:      set_false
        rts

| print_save_name: save_name up to its extension.
print_save_name:
        cpush   d1, a0
        lea     save_name, a0
1:      move.b  (a0)+, d1
        beq.s   2f
        cmpi.b  #'.', d1
        beq.s   2f
        bsr     putc
        bra.s   1b
2:      cpop    d1, a0
        rts

| verb_save: a game already saved under the name is replaced only when the player says so.
verb_save:
        say     MSG_SAVE_QUESTION
        bsr     read_name
        lea     save_name, a0           | is there a game of that name? (read aside)
        lea     restore_buffer, a1
        move.w  #STATE_LENGTH, d1
        restore_game
        ctst.b  d7
        bne.s   1f
        move.w  #MSG_REPLACE_QUESTION, d0
        bsr     message
        bsr.s   print_save_name
        bsr     resume_message
        bsr     ask_yes
        beq.s   1f
        fail    MSG_NOT_SAVED
1:      lea     save_name, a0
        lea     state_start, a1
        move.w  #STATE_LENGTH, d1
        save_game
        ctst.b  d7
        beq.s   2f
        fail    MSG_SAVE_FAILED
2:      move.w  #MSG_SAVED, d0
        bsr     message
        bsr.s   print_save_name
        bsr     resume_message
        ccall   CALL_newline
        bra.w   abort_line              | the answer has replaced the rest of the line

| verb_restore: the file is read aside and taken only when it is a whole game of Gull Point.
verb_restore:
        say     MSG_RESTORE_QUESTION
        bsr     read_name               | a bad name ends the line
        lea     save_name, a0
        lea     restore_buffer, a1
        move.w  #STATE_LENGTH, d1
        restore_game
        ctst.b  d7
        bne.s   8f
        cmpi.w  #STATE_LENGTH, d0
        bne.s   8f
        move.l  restore_buffer, d0
        cmp.l   signature, d0
        bne.s   8f
        lea     restore_buffer, a0
        lea     state_start, a1
        move.w  #STATE_LENGTH - 1, d0
1:      move.b  (a0)+, (a1)+
        dbf     d0, 1b
        say     MSG_RESTORED
        ccall   CALL_newline
        move.b  #NO_PICTURE, picture_shown
        cmpi.b  #AREA_CLOSED, area
        bne.s   2f
        moveq   #PICTURE_CLOSE, d2
        picture_service
2:      bsr     show_room_picture
        moveq   #1, d0
        bsr     describe_room
        bra.w   abort_line
8:      fail    MSG_RESTORE_FAILED

verb_normal:
        moveq   #DESCRIBE_NORMAL, d0
        move.w  #MSG_DESCRIBE_NORMAL, d1
        bra.s   1f
verb_brief:
        moveq   #DESCRIBE_BRIEF, d0
        move.w  #MSG_DESCRIBE_BRIEF, d1
        bra.s   1f
verb_verbose:
        moveq   #DESCRIBE_VERBOSE, d0
        move.w  #MSG_DESCRIBE_VERBOSE, d1
1:      move.b  d0, describe_mode
        move.w  d1, d0
        bra.w   reply

| verb_printer: printing on or off. When it was on, switching it on again tells whether the
| printer failed meanwhile (the run-time stops the echo after a failure).
verb_printer:
        movea.w #SEG_PREFERENCES + PREF_PRINTER, a1
        peek_dictionary_byte
        ctst.b  d1
        beq.s   1f
        moveq   #0, d1
        poke_dictionary_byte
        moveq   #1, d0
        set_printer_echo
        move.b  d7, d2                  | 0xFF: it failed since it was switched on
        moveq   #0, d0
        set_printer_echo
        move.w  #MSG_PRINTER_OFF, d0
        ctst.b  d2
        beq.w   reply
        move.w  #MSG_PRINTER_STOPPED, d0
        bra.w   reply
1:      moveq   #1, d0
        set_printer_echo
        ctst.b  d7
        beq.s   2f
        move.w  #MSG_PRINTER_FAILED, d0
        bra.w   reply
2:      moveq   #1, d1
        poke_dictionary_byte
        move.w  #MSG_PRINTER_ON, d0
        bra.w   reply

| Pictures. The area's state is the game's own idea of it (the player may also drag its edge).

| load_picture: show picture D0.b in the area (it closes, and opens on the new one as far as
| it was open); an area the player keeps open then opens to the new picture's own height.
load_picture:
        cpush   d1, d2
        moveq   #PICTURE_SHOW, d2
        moveq   #1, d1
        picture_service
        move.b  d0, picture_shown
        cmpi.b  #AREA_OPEN, area
        bne.s   1f
        moveq   #PICTURE_OPEN, d2
        picture_service
1:      cpop    d1, d2
        rts

| room_picture: D0.b := the picture of this room (the cave has one without a light).
room_picture:
        move.b  room, d0
        cmpi.b  #ROOM_CAVE, d0
        bne.s   1f
        bsr     room_is_lit
        beq.s   1f
        moveq   #PICTURE_CAVE_DARK, d0
1:      rts

| show_room_picture: the room's picture, unless the player closed the area.
show_room_picture:
        cpush   d0
        cmpi.b  #AREA_CLOSED, area
        beq.s   1f
        bsr.s   room_picture
        cmp.b   picture_shown, d0
        beq.s   1f
        bsr.s   load_picture
1:      cpop    d0
        rts

| refresh_picture: after a command, the cave's other picture when a light came or went.
refresh_picture:
        cmpi.b  #PICTURE_CAVE_DARK, picture_shown
        beq.s   show_room_picture
        cmpi.b  #ROOM_CAVE, picture_shown
        beq.s   show_room_picture
        rts

| picture_is_room: Z = 1 when the area holds the room's picture.
picture_is_room:
        move.l  d0, -(a7)
        bsr.s   room_picture
        cmp.b   picture_shown, d0
        cpop    d0
        rts

verb_title:
        move.b  #AREA_OPEN, area
        moveq   #PICTURE_BANNER, d0
        bsr.w   load_picture
        move.w  #MSG_TITLE_SHOWN, d0
        bra.w   reply

picture_open:
        clr.b   move_counts
        move.b  #AREA_OPEN, area
        bsr.s   picture_is_room
        beq.s   1f
        bsr.s   room_picture
        bra.w   load_picture            | opens it to its full height
1:      moveq   #PICTURE_OPEN, d2
        picture_service
        rts

picture_close:
        clr.b   move_counts
        move.b  #AREA_CLOSED, area
        moveq   #PICTURE_CLOSE, d2
        picture_service
        rts

verb_half:
        cmpi.b  #AREA_HALF, area
        bne.s   1f
        move.w  #MSG_NO_PICTURE_HALF, d0
        bra.w   reply
1:      moveq   #PICTURE_HALF_OPEN, d2
        cmpi.b  #AREA_CLOSED, area
        beq.s   2f
        moveq   #PICTURE_HALF_CLOSE, d2
2:      move.b  #AREA_HALF, area
        bsr.s   picture_is_room
        beq.s   3f
        bsr.w   room_picture            | a new picture opens in full; then half of it
        bsr.w   load_picture
        moveq   #PICTURE_HALF_CLOSE, d2
3:      picture_service
        rts

verb_faster:
        moveq   #PICTURE_FASTER, d2
        move.w  #MSG_FASTER, d0
        bra.s   1f
verb_slower:
        moveq   #PICTURE_SLOWER, d2
        move.w  #MSG_SLOWER, d0
1:      picture_service
        bra.w   reply

save_name:      .space  8 + 5 + 1
        .even
