| The questions a command asks back when it lacks a thing, "What do you want to take?" and
| "Where do you want to put the key?", and their answers: the first command of the next
| line answers when it names a thing (for PUT it may also start with IN or ON), and the
| command asked about is carried out with it; any other line is a command of its own.

| need_noun: a verb that needs a thing asks for it.
need_noun:
        ctst.b  noun
        beq   1f
        rts
1:      move.b  #QUESTION_WHAT, question
        tell    text_what_do_you_want
        move.w  verb_token, d0
        lea     line_tokens, a1
        bsr     print_token
        reject  text_question_end

| ask_where_to_put: PUT without a place asks for one (for PUT ALL, where to put "them").
ask_where_to_put:
        move.b  #QUESTION_WHERE, question
        tell    text_put_where
        move.b  noun, d0
        lea     text_them, a0
        cmpi.b  #ALL_THINGS, d0
        beq   2f
        bsr     print_the
        bra   3f
2:      bsr     print_text
3:      reject  text_question_end

| answer_question: the line's first command after a question, from start_line.
answer_question:
        move.b  question, d3
        clr.b   question
        lea     line_tokens, a1
        moveq   #0, d0
        bsr     command_end_of
        moveq   #0, d4                  | the preposition the answer starts with
        cmpi.b  #QUESTION_WHERE, d3
        bne   1f
        bsr     special_of
        cmpi.b  #SPECIAL_INTO, d1
        beq   11f
        cmpi.b  #SPECIAL_ONTO, d1
        bne   1f
11:     move.b  d1, d4
        bra   3f
1:      bsr   names_a_thing
        bne     next_command
        cmpi.b  #QUESTION_WHERE, d3
        beq   3f
        lea     text_blank, a0
        bsr     remember_answer
        move.b  #1, continued           | the thing for the verb asked about, as after AND
        bra     next_command
3:      move.w  d2, token_index
        moveq   #0, d1
        ctst.b  d4
        beq   4f
        moveq   #1, d1
4:      bsr     resolve_phrase
        move.b  d0, second
        lea     text_blank, a0
        move.b  d4, preposition
        bne   5f
        bsr   preposition_for
        lea     text_in, a0
        cmpi.b  #SPECIAL_INTO, preposition
        beq   5f
        lea     text_on, a0
5:      bsr     remember_answer
        bsr     carry_out
        bra     next_command

| names_a_thing: Z = 1 when the first word of tokens D0.w to D2.w (exclusive) of the list at
| A1 that is not an article is a noun, ALL or IT.
names_a_thing:
        cpush   d0, d1, a2
1:      cmp.w   d2, d0
        bcc   8f
        bsr     entry_of
        beq   8f
        ctstd.b ENTRY_NOUN, a2
        bne   7f
        move.b  ENTRY_SPECIAL(a2), d1
        cmpi.b  #SPECIAL_ALL, d1
        beq   9f
        cmpi.b  #SPECIAL_IT, d1
        beq   9f
        addq.w  #1, d0
        cmpi.b  #SPECIAL_ARTICLE, d1
        beq   1b
8:      moveq   #1, d1                  | Z = 0
        bra   9f
7:      moveq   #0, d1                  | Z = 1
9:      cpop    d0, d1, a2
        rts

| preposition_for: the preposition an answer without one means for thing D0.b: ON for a
| surface that is not a container, else IN (which PUT then refuses for what is neither).
preposition_for:
        move.b  #SPECIAL_INTO, preposition
        ctst.b  d0
        beq   9f
        bsr     is_container
        beq   9f
        bsr     is_surface
        bne   9f
        move.b  #SPECIAL_ONTO, preposition
9:      rts
