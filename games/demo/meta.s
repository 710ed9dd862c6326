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

| read_name: the answer to a question about a file name, in save_name: up to 8 letters and
| digits, or the default name (the dictionary's word KEEPER) when there are none.
read_name:
        cpush   d0, d1, d4, a0, a1
        moveq   #1, d4
        bsr     read_line
        lea     line_buffer, a1
        lea     save_name, a0
        moveq   #0, d0
1:      cmpi.b  #' ', (a1)+
        beq.s   1b
        subq.w  #1, a1
2:      move.b  (a1)+, d1
        cmpi.b  #'0', d1
        bcs.s   4f
        cmpi.b  #'9', d1
        bls.s   3f
        cmpi.b  #'a', d1
        bcs.s   4f
        cmpi.b  #'z', d1
        bhi.s   4f
3:      move.b  d1, (a0)+
        addq.w  #1, d0
        cmpi.w  #8, d0
        bcs.s   2b
4:      ctst.w  d0
        bne.s   5f
        movea.w #WA_ADJECTIVES_KEEPER, a1
        copy_dictionary_word            | its last letter comes with bit 7 set
        bclr    #7, -1(a0)
5:      clr.b   (a0)
        cpop    d0, d1, d4, a0, a1
        rts

verb_save:
        say     MSG_SAVE_QUESTION
        bsr     read_name
        lea     save_name, a0
        lea     state_start, a1
        move.w  #STATE_LENGTH, d1
        save_game
        move.w  #MSG_SAVED, d0
        ctst.b  d7
        beq.s   1f
        move.w  #MSG_SAVE_FAILED, d0
1:      cjmp    CALL_fail_with          | the message, and the line ends

| verb_restore: the file is read aside and taken only when it is a whole game of Gull Point.
verb_restore:
        say     MSG_RESTORE_QUESTION
        bsr     read_name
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

verb_printer:
        movea.w #SEG_PREFERENCES + PREF_PRINTER, a1
        peek_dictionary_byte
        ctst.b  d1
        beq.s   1f
        moveq   #0, d0
        set_printer_echo
        moveq   #0, d1
        poke_dictionary_byte
        move.w  #MSG_PRINTER_OFF, d0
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

| load_picture: show picture D0.b in the area (it closes, and opens on the new one).
load_picture:
        cpush   d1, d2
        moveq   #PICTURE_SHOW, d2
        moveq   #1, d1
        picture_service
        move.b  d0, picture_shown
        cpop    d1, d2
        rts

| show_room_picture: the room's picture, unless the player closed the area.
show_room_picture:
        cpush   d0
        cmpi.b  #AREA_CLOSED, area
        beq.s   1f
        move.b  room, d0
        cmp.b   picture_shown, d0
        beq.s   1f
        bsr.s   load_picture
1:      cpop    d0
        rts

| picture_is_room: Z = 1 when the area holds the room's picture.
picture_is_room:
        move.l  d0, -(a7)
        move.b  room, d0
        cmp.b   picture_shown, d0
        cpop    d0
        rts

verb_title:
        moveq   #TITLE_PICTURE, d0
        bsr.s   load_picture
        move.b  #AREA_OPEN, area
        move.w  #MSG_TITLE_SHOWN, d0
        bra.w   reply

picture_open:
        clr.b   move_counts
        move.b  #AREA_OPEN, area
        bsr.s   picture_is_room
        beq.s   1f
        move.b  room, d0
        bra.s   load_picture            | opens it to its full height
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
        move.b  room, d0                | a new picture opens in full; then half of it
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
