| Text: printing texts, names, lists and numbers, the status line, and reading lines.

        .equ    STATUS_MOVES_COLUMN, 50

| print_text: the NUL-terminated text at A0 in the main window (A0 = 0 prints nothing).
print_text:
        cpush   d1, d2, d3, a0
        moveq   #0, d2
        moveq   #0, d3
        move.l  a0, d1
        beq   2f
1:      move.b  (a0)+, d1
        beq   2f
        print_char
        bra   1b
2:      cpop    d1, d2, d3, a0
        rts

| putc: the character D1.b in the main window.
putc:
        cpush   d2, d3
        moveq   #0, d2
        moveq   #0, d3
        print_char
        cpop    d2, d3
        rts

| newline: end the line (a line end never doubles and never starts a line).
newline:
        move.l  d1, -(a7)
        moveq   #'^', d1
        bsr   putc
        move.l  (a7)+, d1
        rts

| paragraph: end the paragraph.
paragraph:
        move.l  d1, -(a7)
        moveq   #'~', d1
        bsr   putc
        move.l  (a7)+, d1
        rts

| capital: the next letter printed is a capital.
capital:
        move.l  d1, -(a7)
        moveq   #-1, d1
        bsr   putc
        move.l  (a7)+, d1
        rts

| thing_field: A0 := the word of the table at A0 for thing D0.b (a text or list address).
thing_field:
        move.l  d0, -(a7)
        andi.w  #0xFF, d0
        add.w   d0, d0
        move.w  0(a0, d0.w), d0
        andi.l  #0xFFFF, d0
        movea.l d0, a0
        move.l  (a7)+, d0
        rts

| print_name: the name of thing D0.b; print_the: with "the" (none for a proper name);
| print_a: with its article ("a", "an", "some" or none). The_the: "The ..." at a sentence's
| start.
print_name:
        move.l  a0, -(a7)
        lea     thing_name, a0
        bsr   thing_field
        bsr.w   print_text
        movea.l (a7)+, a0
        rts
print_the:
        move.l  a0, -(a7)
        bsr.w   is_proper
        beq   1f
        tell    text_the
1:      movea.l (a7)+, a0
        bra   print_name
print_the_capital:
        bsr   capital
        bra   print_the
print_a:
        move.l  a0, -(a7)
        lea     thing_article, a0
        bsr   thing_field
        bsr.w   print_text
        movea.l (a7)+, a0
        bra   print_name

| print_the_is: "The X is" or "The Xs are" at a sentence's start, for thing D0.b.
print_the_is:
        bsr   print_the_capital
        move.l  a0, -(a7)
        lea     text_is, a0
        bsr.w   is_plural
        bne   1f
        lea     text_are, a0
1:      bsr.w   print_text
        movea.l (a7)+, a0
        rts

| print_list: the things of the byte list at A1 (D1.w of them) with their articles: "a, b
| and c".
print_list:
        cpush   d0, d1, a0, a1
1:      moveq   #0, d0
        move.b  (a1)+, d0
        bsr   print_a
        subq.w  #1, d1
        beq   9f
        lea     text_comma, a0
        cmpi.w  #1, d1
        bne   2f
        lea     text_and, a0
2:      bsr.w   print_text
        bra   1b
9:      cpop    d0, d1, a0, a1
        rts

| print_number: D0.w in decimal in window D3.b; D1.w the digits printed. No divide: powers
| of ten are subtracted.
print_number:
        cpush   d0, d2, d4, d5, a0
        lea     powers_of_ten, a0
        moveq   #0, d4
        moveq   #0, d5
        move.w  d0, d5
1:      moveq   #0, d2
        move.w  (a0)+, d2
        beq   4f
        moveq   #'0', d1
2:      cmp.l   d2, d5
        bcs   3f
        sub.l   d2, d5
        addq.b  #1, d1
        bra   2b
3:      cmpi.w  #1, d2
        beq   5f
        cmpi.b  #'0', d1
        bne   5f
        ctst.w  d4
        beq   1b
5:      move.l  d2, -(a7)
        moveq   #0, d2
        print_char
        move.l  (a7)+, d2
        addq.w  #1, d4
        bra   1b
4:      move.w  d4, d1
        cpop    d0, d2, d4, d5, a0
        rts
powers_of_ten:
        .word   10000, 1000, 100, 10, 1, 0
| print_count: D0.w in the main window.
print_count:
        cpush   d1, d3
        moveq   #0, d3
        bsr   print_number
        cpop    d1, d3
        rts

| status_line: the room's name, the moves from column 50, a TAB to column 70 and the score;
| blanks to column 79 so that the line covers what was there.
status_line:
        cpush   d0, d1, d2, d3, d4, a0
        moveq   #-1, d3
        moveq   #0, d2
        lea     text_darkness, a0
        bsr.w   room_is_lit
        bne   1f
        move.b  thing_location + THING_PLAYER, d0
        lea     thing_name, a0
        bsr.w   thing_field
1:      moveq   #0, d4
2:      move.b  (a0)+, d1
        beq   3f
        print_char
        addq.w  #1, d4
        bra   2b
3:      moveq   #' ', d1
        print_char
        addq.w  #1, d4
        cmpi.w  #STATUS_MOVES_COLUMN, d4
        bcs   3b
        lea     text_status_moves, a0
        bsr   status_text
        move.w  moves, d0
        bsr.w   print_number
        moveq   #9, d1
        print_char
        lea     text_status_score, a0
        bsr   status_text
        move.w  score, d0
        bsr.w   print_number
        move.w  d1, d4
        addi.w  #76, d4
4:      cmpi.w  #79, d4
        bcc   5f
        moveq   #' ', d1
        print_char
        addq.w  #1, d4
        bra   4b
5:      moveq   #'^', d1
        print_char
        cpop    d0, d1, d2, d3, d4, a0
        rts
status_text:
        move.b  (a0)+, d1
        beq   1f
        print_char
        bra   status_text
1:      rts

| read_line: the player's line into the buffer at A0 (LINE_MAX + 4 bytes), D4.b non-zero for
| a question (the menus closed). Letters become small, runs of blanks one blank, and '.', ','
| ';', '!' and '?' the separator '.' standing alone; zeros follow the line.
read_line:
        cpush   d0, d1, d2, a0, a1, a2
        movea.l a0, a2
        move.w  #LINE_MAX + 4 - 1, d0
1:      clr.b   (a2)+
        dbf     d0, 1b
        moveq   #0, d2                  | characters stored
2:      move.b  d4, d1
        next_input_char
        cmpi.b  #13, d1
        beq   8f
        cmpi.w  #LINE_MAX - 3, d2
        bcc   2b                      | the rest of an over-long line is dropped
        lea     separators, a1
3:      move.b  (a1)+, d0
        beq   4f
        cmp.b   d0, d1
        bne   3b
        bsr   store_blank
        move.b  #'.', (a0)+
        addq.w  #1, d2
        bsr   store_blank
        bra   2b
4:      cmpi.b  #'A', d1
        bcs   5f
        cmpi.b  #'Z', d1
        bhi   5f
        addi.b  #'a' - 'A', d1
5:      cmpi.b  #' ', d1
        bhi   6f
        bsr   store_blank             | a TAB or any other control is a blank
        bra   2b
6:      move.b  d1, (a0)+
        addq.w  #1, d2
        bra   2b
8:      bsr.w   newline                 | the answer starts on a line of its own
        cpop    d0, d1, d2, a0, a1, a2
        rts
| store_blank: a blank, unless the line is empty or ends with one.
store_blank:
        ctst.w  d2
        beq   1f
        cmpi.b  #' ', -1(a0)
        beq   1f
        move.b  #' ', (a0)+
        addq.w  #1, d2
1:      rts
separators:
        .asciz  ".,;!?"
        .even
