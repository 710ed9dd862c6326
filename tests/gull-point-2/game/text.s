| Text: messages, characters, numbers, the status line and reading lines.

        .equ    LINE_MAX, 240           | characters kept of a line, after punctuation is spaced
        .equ    STATUS_WINDOW, 0xFF     | the status line, keeping doubled blanks
        .equ    STATUS_MOVES_COLUMN, 50

| say_common: the compact call of every number below CALL_LOWEST prints that message in the
| main window. The number is in the call's own opcode, just before the return address.
say_common:
        cpush   d0, d2, d3, a0
        movea.l 16(a7), a0
        move.w  -2(a0), d0
        andi.w  #0x7FF, d0
        moveq   #0, d2
        moveq   #0, d3
        print_message
        cpop    d0, d2, d3, a0
        crts

| message: print message D0.w in the main window from its start; C = 1 if it paused.
message:
        cpush   d2, d3
        moveq   #0, d2
        moveq   #0, d3
        andi.b  #0xFE, ccr                | C = 0: from the start
        print_message
        cpop    d2, d3
        rts

| resume_message: go on with the paused message; resume_plural with D0.w the number just
| printed, so that a plural mark in the next part agrees with it. C = 1 if it paused again.
resume_message:
        cpush   d2, d3
        moveq   #0, d2
        bra.s   1f
resume_plural:
        cpush   d2, d3
        moveq   #0, d2
        cmpi.w  #1, d0
        bne.s   1f
        moveq   #1, d2                  | one: the '@' after a letter prints nothing
1:      moveq   #0, d3
        ori.b   #CCR_C, ccr
        print_message
        cpop    d2, d3
        rts

| putc: print the character D1.b in the main window.
putc:
        cpush   d2, d3
        moveq   #0, d2
        moveq   #0, d3
        print_char
        cpop    d2, d3
        rts

| newline: end the line (a line end is never doubled and never starts a line).
newline:
        move.l  d1, -(a7)
        moveq   #'^', d1
        bsr.s   putc
        move.l  (a7)+, d1
        crts

| print_number: D0.w in decimal in the main window; print_number_in: in window D3.b.
| Returns the number of digits in D1.w. There is no divide: powers of ten are subtracted.
print_number:
        move.l  d3, -(a7)
        moveq   #0, d3
        bsr.s   print_number_in
        move.l  (a7)+, d3
        crts
print_number_in:
        cpush   d0, d2, d4, d5, a0
        lea     powers_of_ten, a0
        moveq   #0, d4                  | digits printed
        moveq   #0, d5
        move.w  d0, d5
1:      moveq   #0, d2
        move.w  (a0)+, d2
        beq.s   4f
        moveq   #'0', d1
2:      cmp.l   d2, d5                  | unsigned: below the power?
        bcs.s   3f
        sub.l   d2, d5
        addq.b  #1, d1
        bra.s   2b
3:      cmpi.w  #1, d2                  | always print the units
        beq.s   5f
        cmpi.b  #'0', d1
        bne.s   5f
        ctst.w  d4
        beq.s   1b                      | no leading zeros
5:      move.l  d2, -(a7)
        moveq   #0, d2
        print_char
        move.l  (a7)+, d2
        addq.w  #1, d4
        bra.s   1b
4:      move.w  d4, d1
        cpop    d0, d2, d4, d5, a0
        rts
powers_of_ten:
        .word   10000, 1000, 100, 10, 1, 0

| print_name: the name of object D0.b (its message, without an article).
print_name:
        cpush   d0, a0
        andi.w  #0xFF, d0
        object_address
        moveq   #0, d0
        move.b  O_NAME(a0), d0
        bsr     message
        cpop    d0, a0
        crts

| score_message: message D0.w with two pauses, for the score and the moves.
score_message:
        cpush   d0, d1
        bsr     message
        move.w  score, d0
        ccall   CALL_print_number
        bsr     resume_message
        move.w  moves, d0
        ccall   CALL_print_number
        bsr     resume_plural
        cpop    d0, d1
        rts

| status_line: the room's name, the moves, a TAB to column 70, the score; blanks up to 79
| columns, so that every earlier character is covered and the line end brings the status
| cursor back to the start of the line.
status_line:
        cpush   d0, d1, d2, d3, d4, a1
        moveq   #-1, d3                 | STATUS_WINDOW
        moveq   #0, d2
        moveq   #0, d0
        move.b  room, d0
        lea     room_names, a1
        skip_strings
        moveq   #0, d4                  | column
1:      move.b  (a1)+, d1
        beq.s   2f
        print_char
        addq.w  #1, d4
        bra.s   1b
2:      moveq   #' ', d1
        print_char
        addq.w  #1, d4
        cmpi.w  #STATUS_MOVES_COLUMN, d4
        bcs.s   2b
        lea     status_moves, a1
        bsr.s   status_text
        move.w  moves, d0
        bsr     print_number_in
        moveq   #9, d1                  | TAB: to column 70
        print_char
        lea     status_score, a1
        bsr.s   status_text
        move.w  score, d0
        bsr     print_number_in
        move.w  d1, d4                  | column 76 + the digits: blank the rest of the line
        addi.w  #76, d4
3:      cmpi.w  #79, d4
        bcc.s   4f
        moveq   #' ', d1
        print_char
        addq.w  #1, d4
        bra.s   3b
4:      moveq   #'^', d1
        print_char
        cpop    d0, d1, d2, d3, d4, a1
        rts
| status_text: the NUL-terminated text at A1 in window D3.b.
status_text:
        move.b  (a1)+, d1
        beq.s   1f
        print_char
        bra.s   status_text
1:      rts
status_moves:   .asciz  "Moves "
status_score:   .asciz  "Score "
        .even

| read_line: read the player's line into line_buffer (D4.b non-zero: a question, with the
| menus closed). Letters become small, and '.', ',', ';', '!' and '?' become the command
| separator '.' with a blank on each side, so that every word ends with a blank or NUL.
read_line:
        cpush   d0, d1, d2, a0, a1
        lea     line_buffer, a0
        move.w  #LINE_MAX + 3 + 32 - 1, d0
1:      clr.b   (a0)+
        dbf     d0, 1b
        lea     line_buffer, a0
        moveq   #0, d2                  | characters stored
2:      move.b  d4, d1
        next_input_char
        cmpi.b  #13, d1
        beq.s   6f
        cmpi.w  #LINE_MAX, d2
        bcc.s   2b                      | the rest of an over-long line is dropped
        lea     separators, a1
3:      move.b  (a1)+, d0
        beq.s   4f
        cmp.b   d0, d1
        bne.s   3b
        move.b  #' ', (a0)+
        move.b  #'.', (a0)+
        move.b  #' ', (a0)+
        addq.w  #3, d2
        bra.s   2b
4:      cmpi.b  #'A', d1
        bcs.s   5f
        cmpi.b  #'Z', d1
        bhi.s   5f
        addi.b  #'a' - 'A', d1
5:      cmpi.b  #9, d1
        bne.s   7f
        moveq   #' ', d1
7:      move.b  d1, (a0)+
        addq.w  #1, d2
        bra.s   2b
6:      ccall   CALL_newline            | the answer starts on a line of its own
        cpop    d0, d1, d2, a0, a1
        rts
separators:
        .asciz  ".,;!?"
        .even

| ask_yes: read an answer with the menus closed; Z = 1 when it starts with y.
ask_yes:
        cpush   d4, a0
        moveq   #1, d4
        bsr     read_line
        lea     line_buffer, a0
1:      cmpi.b  #' ', (a0)+
        beq.s   1b
        cmpi.b  #'y', -(a0)
        cpop    d4, a0
        rts
