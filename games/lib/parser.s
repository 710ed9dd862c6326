| The parser: a line becomes words found in the vocabulary (the longest spelling first, so
| that PICK UP is one word), commands are the runs of words between separators ('.', ',',
| ';', '!', '?' and THEN), and a command is a verb or a direction, then a phrase naming a
| thing, a preposition (IN, ON, WITH) and a second phrase. A phrase that fits several
| things asks which one; IT is the last thing named, ALL every thing the verb can take.

| tokenize: the words of the line at A0 into the token list at A1; D0.w how many.
tokenize:
        cpush   d1, a0, a1, a2, a3
        moveq   #0, d0
1:      cmpi.b  #' ', (a0)
        bne   2f
        addq.w  #1, a0
        bra   1b
2:      ctst.b  (a0)
        beq   9f
        cmpi.w  #TOKEN_MAX, d0
        bcc   9f
        move.w  a0, (a1)+
        addq.w  #1, d0
        cmpi.b  #'.', (a0)
        bne   3f
        move.w  #separator_entry, (a1)+
        addq.w  #1, a0
        bra   1b
3:      bsr     find_entry
        move.w  a2, (a1)+
        move.l  a2, d1
        beq   4f
        movea.l a3, a0
        bra   1b
4:      ctst.b  (a0)                    | an unknown word: to the blank after it
        beq   9f
        cmpi.b  #' ', (a0)+
        bne   4b
        bra   1b
9:      cpop    d1, a0, a1, a2, a3
        rts

| find_entry: A2 := the vocabulary entry (its bytes after the spelling) of the longest
| spelling that the line at A0 starts with, ending at a blank or the line's end, or 0; A3
| just past the spelling in the line.
find_entry:
        cpush   d1
        lea     vocabulary, a2
1:      ctst.b  (a2)
        beq   8f
        movea.l a0, a3
2:      move.b  (a2)+, d1
        beq   3f
        cmp.b   (a3)+, d1
        beq   2b
4:      ctst.b  (a2)+                   | to the end of this spelling
        bne   4b
        addq.w  #4, a2
        bra   1b
3:      move.b  (a3), d1
        beq   9f
        cmpi.b  #' ', d1
        beq   9f
        addq.w  #4, a2
        bra   1b
8:      suba.l  a2, a2
9:      cpop    d1
        rts

| token_at: A2 := token D0.w of the list at A1 (its start word first).
token_at:
        move.l  d0, -(a7)
        andi.l  #0xFFFF, d0
        lsl.w   #2, d0
        lea     0(a1, d0.w), a2
        move.l  (a7)+, d0
        rts
| entry_of: A2 := the vocabulary entry of token D0.w of the list at A1, 0 for an unknown
| word; Z = 1 when it is unknown.
entry_of:
        move.l  d1, -(a7)
        bsr   token_at
        moveq   #0, d1
        move.w  2(a2), d1
        movea.l d1, a2
        movem.l (a7)+, d1
        rts

| print_token: the typed text of token D0.w of the list at A1, up to the next word.
print_token:
        cpush   d0, d1, a0, a2
        bsr   token_at
        moveq   #0, d1
        move.w  (a2), d1
        movea.l d1, a0
        move.l  #0xFFFF, d1             | the blank before the next word, if there is one
        addq.w  #1, d0
        cmp.w   line_count, d0
        bcc   1f
        move.w  4(a2), d1
        subq.w  #1, d1
1:      cmpa.l  d1, a0
        bcc   9f
        move.b  (a0)+, d0
        beq   9f
        exg     d0, d1
        bsr     putc
        exg     d0, d1
        bra   1b
9:      cpop    d0, d1, a0, a2
        rts

| reject_unknown: "I don't know the word "X"." for token D0.w of the line, which OOPS may then
| mend: the line is kept, with where its unknown word and the command holding it start.
reject_unknown:
        bsr     token_at
        move.w  (a2), oops_word
        bsr   command_start_of
        exg     d0, d2
        bsr     token_at
        exg     d0, d2
        move.w  (a2), oops_start
        lea     line_buffer, a0
        lea     oops_line, a2
        move.w  #LINE_MAX + 4 - 1, d1
1:      move.b  (a0)+, (a2)+
        dbf     d1, 1b
        tell    text_unknown_word
        bsr   print_token
        reject  text_quote_end

| command_start_of: D2.w := the first token of the command that holds token D0.w of the
| line: the one after the separator or THEN before it, or the AND before it, so that a thing
| after AND keeps the verb before it.
command_start_of:
        cpush   d0, d1
        move.w  d0, d2
1:      ctst.w  d2
        beq   9f
        move.w  d2, d0
        subq.w  #1, d0
        bsr   special_of
        cmpi.b  #SPECIAL_THEN, d1
        beq   9f
        move.w  d0, d2
        cmpi.b  #SPECIAL_AND, d1
        bne   1b
9:      cpop    d0, d1
        rts

| do_oops: the command of the last line that held its unknown word, with that word replaced
| by the words after OOPS (token D0.w), and the rest of that line, read as a line. The
| commands before it in that line were carried out already and are left out.
do_oops:
        ctst.w  oops_word
        beq   8f
        addq.w  #1, d0
        cmp.w   line_count, d0
        bcc   8f
        bsr     token_at
        moveq   #0, d1
        move.w  (a2), d1
        movea.l d1, a3                  | the new word, to the line's end or separator
        lea     answer_buffer, a0       | the mended line is built aside
        movea.l a0, a4                  | no whole command yet
        moveq   #0, d3
        lea     oops_line, a1
        moveq   #0, d2
        move.w  oops_start, d2
        subi.w  #line_buffer, d2        | the command's offset in the line
        adda.l  d2, a1
        move.w  oops_word, d2
        sub.w   oops_start, d2          | the unknown word's offset in the command
        bra   2f
1:      move.b  (a1)+, d1
        bsr   join_char
2:      dbf     d2, 1b
3:      move.b  (a3)+, d1               | the replacement
        beq   4f
        cmpi.b  #'.', d1
        beq   4f
        bsr   join_char
        bra   3b
4:      moveq   #' ', d1
        bsr   join_char
5:      move.b  (a1)+, d1               | past the unknown word in the old line
        beq   7f
        cmpi.b  #' ', d1
        bne   5b
6:      move.b  (a1)+, d1               | and the rest of it
        beq   7f
        bsr   join_char
        bra   6b
7:      bsr   end_joined
        clr.w   oops_word
        bra     take_answer_as_line
8:      reject  text_oops_nothing

| do_again: the last command again, then the rest of this line after AGAIN. The last command
| (at most LINE_MAX characters) and its separator always fit; of the rest only the whole
| commands that fit are kept.
do_again:
        ctst.b  last_command
        bne   1f
        reject  text_again_nothing
1:      lea     answer_buffer, a0
        lea     last_command, a3
2:      move.b  (a3)+, (a0)+
        bne   2b
        move.b  #' ', -1(a0)
        movea.l a0, a4                  | the repeated command is whole up to its separator
        moveq   #0, d3
        move.b  #'.', (a0)+
        move.b  #' ', (a0)+
        lea     line_tokens, a1
        addq.w  #1, d0
        cmp.w   line_count, d0
        bcc   4f
        bsr     token_at
        moveq   #0, d1
        move.w  (a2), d1
        movea.l d1, a3
3:      move.b  (a3)+, d1
        beq   4f
        bsr   join_char
        bra   3b
4:      bsr   end_joined
        bra     take_answer_as_line

| join_char: D1.b onto the line joined at A0 in answer_buffer while the line holds no more
| than LINE_MAX characters; A4 is kept at its last separator, where its last whole command
| ends, and D3.b is set once a character did not fit.
join_char:
        cmpa.l  #answer_buffer + LINE_MAX, a0
        bcs   1f
        moveq   #1, d3
        rts
1:      cmpi.b  #'.', d1
        bne   2f
        movea.l a0, a4
2:      move.b  d1, (a0)+
        rts

| end_joined: the NUL after the joined line at A0. A line that did not fit ends after its
| last whole command (A4) instead: the rest is dropped, as read_line drops the rest of an
| over-long line, so that no command runs cut short.
end_joined:
        ctst.b  d3
        beq   1f
        movea.l a4, a0
1:      clr.b   (a0)
        rts

| take_answer_as_line: the text of answer_buffer becomes the line, read from its start.
take_answer_as_line:
        lea     answer_buffer, a0
        lea     line_buffer, a1
        move.w  #LINE_MAX + 4 - 1, d1
1:      move.b  (a0)+, (a1)+
        dbf     d1, 1b
        clr.b   line_buffer + LINE_MAX
        bra     start_line

| remember_command: the text of the command from token D0.w to D2.w (exclusive), for AGAIN.
remember_command:
        move.l  a2, -(a7)
        lea     last_command, a2
        bsr   copy_command_text
        movea.l (a7)+, a2
        rts

| remember_answer: the command remembered completed by the answer to its question, tokens 0
| to D2.w (exclusive), after the text at A0 (a blank, or the preposition the answer left
| out), so that AGAIN does the whole command.
remember_answer:
        cpush   d0, a0, a2
        lea     last_command, a2
1:      ctst.b  (a2)+
        bne   1b
        subq.w  #1, a2
2:      cmpa.l  #last_command + LINE_MAX, a2
        bcc   3f
        move.b  (a0)+, (a2)+
        bne   2b
        subq.w  #1, a2
3:      moveq   #0, d0
        bsr   copy_command_text
        cpop    d0, a0, a2
        rts

| copy_command_text: the text of tokens D0.w to D2.w (exclusive) of the line to A2 and a
| NUL, within last_command.
copy_command_text:
        cpush   d0, d1, a0, a1, a2
        move.l  a2, -(a7)
        lea     line_tokens, a1
        bsr     token_at
        moveq   #0, d1
        move.w  (a2), d1
        movea.l d1, a0
        moveq   #-1, d1                 | the end: the separator's start, or none (the line's)
        cmp.w   line_count, d2
        bcc   1f
        move.w  d2, d0
        bsr     token_at
        moveq   #0, d1
        move.w  (a2), d1
1:      movea.l (a7)+, a2
2:      cmpa.l  #last_command + LINE_MAX, a2
        bcc   3f
        move.b  (a0)+, d0
        beq   3f
        cmpa.l  d1, a0
        bhi   3f
        move.b  d0, (a2)+
        bra   2b
3:      clr.b   (a2)
        cpop    d0, d1, a0, a1, a2
        rts

| special_of: D1.b := the special kind of token D0.w of the line (0 for none or unknown).
special_of:
        move.l  a2, -(a7)
        moveq   #0, d1
        bsr     entry_of
        move.l  a2, d1
        beq   1f
        move.b  ENTRY_SPECIAL(a2), d1
1:      movea.l (a7)+, a2
        rts

| command_end_of: D2.w := the end of the command from token D0.w of the line at A1: its
| separator, THEN or AND (between commands, one thing to a verb), or the line's end.
command_end_of:
        move.l  d1, -(a7)
        move.w  d0, d2
1:      cmp.w   line_count, d2
        bcc   9f
        exg     d0, d2
        bsr   special_of
        exg     d0, d2
        cmpi.b  #SPECIAL_THEN, d1
        beq   9f
        cmpi.b  #SPECIAL_AND, d1
        beq   9f
        addq.w  #1, d2
        bra   1b
9:      movem.l (a7)+, d1
        rts

| parse_command: the command from token D0.w of the line, up to its separator, into verb,
| direction, noun and second; token_index then points at the separator.
parse_command:
        lea     line_tokens, a1
        bsr     command_end_of
        move.w  d2, command_end
        ctst.b  continued               | after AND: the things of the verb before it
        beq     21f
        clr.b   continued
        clr.b   noun
        clr.b   second
        clr.b   direction
        clr.b   preposition
        bra     6f
21:     bsr     entry_of
        bne   3f
        bra     reject_unknown
3:      move.b  ENTRY_SPECIAL(a2), d1
        cmpi.b  #SPECIAL_AGAIN, d1
        beq     do_again
        cmpi.b  #SPECIAL_OOPS, d1
        beq     do_oops
        bsr     remember_command
        clr.b   noun
        clr.b   second
        clr.b   direction
        clr.b   preposition
        move.b  ENTRY_VERB(a2), d1
        bne   5f
        move.b  ENTRY_DIRECTION(a2), direction
        beq   4f
        moveq   #VERB_GO, d1
        bra   5f
4:      tell    text_quote
        bsr     print_token
        reject  text_not_a_verb
5:      move.b  d1, verb
        move.w  d0, verb_token
        addq.w  #1, d0
| A direction after GO, CLIMB, ENTER or EXIT.
        cmp.w   d2, d0
        bcc   6f
        bsr     entry_of
        beq   6f
        move.b  ENTRY_DIRECTION(a2), d1
        beq   6f
        cmpi.b  #VERB_GO, verb
        beq   51f
        cmpi.b  #VERB_CLIMB, verb
        beq   51f
        cmpi.b  #VERB_ENTER, verb
        beq   51f
        cmpi.b  #VERB_EXIT, verb
        bne   6f
51:     move.b  d1, direction
        move.b  #VERB_GO, verb
        addq.w  #1, d0
| The first phrase runs to a preposition, the second from it to the end.
6:      move.w  d0, d3
7:      cmp.w   d2, d3
        bcc   8f
        exg     d0, d3
        bsr     special_of
        exg     d0, d3
        cmpi.b  #SPECIAL_INTO, d1
        beq   71f
        cmpi.b  #SPECIAL_ONTO, d1
        beq   71f
        cmpi.b  #SPECIAL_WITH, d1
        beq   71f
        cmpi.b  #SPECIAL_FROM, d1
        bne   72f
71:     cmp.w   d0, d3                  | a preposition first: "look in", "go in" were words
        beq   72f
        move.b  d1, preposition
        bra   8f
72:     addq.w  #1, d3
        bra   7b
| A particle may end a phrase without a preposition: PICK THE KEY UP takes the key, PUT
| THE KEY DOWN drops it.
8:      ctst.b  preposition
        bne   82f
        move.w  d3, d1
        subq.w  #1, d1
        cmp.w   d0, d1
        bls   82f
        exg     d0, d1
        bsr     entry_of
        exg     d0, d1
        beq   82f
        move.b  ENTRY_DIRECTION(a2), d4
        cmpi.b  #VERB_TAKE, verb
        bne   81f
        cmpi.b  #DIR_UP, d4
        bne   82f
        move.w  d1, d3
        bra   82f
81:     cmpi.b  #VERB_PUT, verb
        bne   82f
        cmpi.b  #DIR_DOWN, d4
        bne   82f
        move.b  #VERB_DROP, verb
        move.w  d1, d3
82:     move.w  d0, d1                  | the first phrase: D0 to D3
        move.w  d3, d2
        bsr     resolve_phrase
        move.b  d0, noun
        move.w  command_end, d2
        ctst.b  preposition
        beq   9f
        move.w  d3, d1
        addq.w  #1, d1
        bsr     resolve_phrase
        move.b  d0, second
9:      move.w  command_end, token_index
        rts

| resolve_phrase: D0.b := the thing that tokens D1.w to D2.w (exclusive) of the line name: 0
| when they are empty, ALL_THINGS for ALL. Asks when several things fit.
resolve_phrase:
        cpush   d1, d2, d3, d4, a0, a1, a2
        lea     line_tokens, a1
1:      cmp.w   d2, d1                  | articles first are skipped
        bcc   70f
        move.w  d1, d0
        bsr     special_of
        cmpi.b  #SPECIAL_ARTICLE, d1
        bne   2f
        move.w  d0, d1
        addq.w  #1, d1
        bra   1b
70:     moveq   #0, d0
        bra     99f
2:      move.w  d0, d1
        bsr     special_of
        cmpi.b  #SPECIAL_ALL, d1
        bne   3f
        move.b  #ALL_THINGS, d0
        bra     99f
3:      cmpi.b  #SPECIAL_IT, d1
        bne   4f
        move.b  it_thing, d0
        beq   31f
        bsr     in_scope
        beq     99f
31:     reject  text_it_unknown
4:      move.w  d0, d1                  | every word must name a thing
        move.w  d0, phrase_start
        move.w  d2, phrase_end
5:      cmp.w   d2, d0
        bcc   6f
        bsr     entry_of
        bne   51f
        bra     reject_unknown
51:     ctstd.b ENTRY_NOUN, a2
        bne   52f
        cmpi.b  #SPECIAL_ARTICLE, ENTRY_SPECIAL(a2)
        beq   52f
        reject  text_not_understood
52:     addq.w  #1, d0
        bra   5b
6:      bsr     gather_candidates       | D4.w of them in candidates
        ctst.w  d4
        bne   7f
        tell    text_cannot_see
        bsr     print_phrase
        reject  text_here_end
7:      bsr     prefer_candidates
        cmpi.w  #1, d4
        beq   8f
        bsr     ask_which
8:      move.b  candidates, d0
99:     cpop    d1, d2, d3, d4, a0, a1, a2
        rts

| print_phrase: the typed words of the phrase, phrase_start to phrase_end.
print_phrase:
        cpush   d0, d1, a1
        lea     line_tokens, a1
        move.w  phrase_start, d0
1:      cmp.w   phrase_end, d0
        bcc   9f
        cmp.w   phrase_start, d0
        beq   2f
        moveq   #' ', d1
        bsr     putc
2:      bsr     print_token
        addq.w  #1, d0
        bra   1b
9:      cpop    d0, d1, a1
        rts

| thing_named: Z = 1 when every noun of tokens D1.w to D2.w of the list at A1 is a word of
| thing D0.b (articles and other words without a noun are passed over).
thing_named:
        cpush   d1, d3, a0, a2, a3
        lea     thing_words, a0
        bsr     thing_field
        movea.l a0, a3
        move.l  a3, d3
        beq   8f
1:      cmp.w   d2, d1
        bcc   9f                      | every noun matched: Z = 1
        exg     d0, d1
        bsr     entry_of
        exg     d0, d1
        move.l  a2, d3
        beq   3f
        move.b  ENTRY_NOUN(a2), d3
        beq   3f
        movea.l a3, a0
2:      ctst.b  (a0)
        beq   8f
        cmp.b   (a0)+, d3
        bne   2b
3:      addq.w  #1, d1
        bra   1b
8:      moveq   #1, d3                  | Z = 0
9:      cpop    d1, d3, a0, a2, a3
        rts

| gather_candidates: the things in scope that tokens D1.w to D2.w of the list at A1 name,
| into candidates; D4.w how many.
gather_candidates:
        cpush   d0, a0
        lea     candidates, a0
        moveq   #0, d4
        moveq   #THING_COUNT - 1, d0
1:      ctst.b  d0
        beq   9f
        bsr     thing_named
        bne   2f
        bsr     in_scope
        bne   2f
        move.b  d0, (a0)+
        addq.w  #1, d4
2:      subq.b  #1, d0
        bra   1b
9:      cpop    d0, a0
        rts

| prefer_candidates: when several fit, TAKE keeps those not carried and DROP, PUT those
| carried, if any are left.
prefer_candidates:
        cpush   d0, d1, d2, d3, d5, a0, a1
        cmpi.w  #1, d4
        bls   9f
        moveq   #0, d2                  | keep the carried ones
        cmpi.b  #VERB_TAKE, verb
        beq   1f
        moveq   #1, d2
        cmpi.b  #VERB_DROP, verb
        beq   1f
        cmpi.b  #VERB_PUT, verb
        bne   9f
1:      lea     candidates, a0
        lea     list_buffer, a1
        move.w  d4, d1
        moveq   #0, d3
2:      move.b  (a0)+, d0
        bsr     carried
        seq     d5
        andi.b  #1, d5
        cmp.b   d2, d5
        bne   3f
        move.b  d0, (a1)+
        addq.w  #1, d3
3:      subq.w  #1, d1
        bne   2b
        ctst.w  d3
        beq   9f
        move.w  d3, d4
        lea     list_buffer, a0
        lea     candidates, a1
4:      move.b  (a0)+, (a1)+
        subq.w  #1, d3
        bne   4b
9:      cpop    d0, d1, d2, d3, d5, a0, a1
        rts

| ask_which: "Which do you mean, the A or the B?" until the answer names one of the D4.w
| candidates; an answer that is a command of its own replaces the line.
ask_which:
        cpush   d0, d1, d2, d3, d5, a0, a1, a3
        move.w  d4, saved_candidates
1:      tell    text_which
        lea     candidates, a1
        move.w  d4, d1
2:      move.b  (a1)+, d0
        bsr     print_the
        subq.w  #1, d1
        beq   3f
        lea     text_comma, a0
        cmpi.w  #1, d1
        bne   21f
        lea     text_or, a0
21:     bsr     print_text
        bra   2b
3:      tell    text_which_end
        lea     answer_buffer, a0
        moveq   #1, d4
        bsr     read_line
        lea     answer_tokens, a1
        bsr     tokenize
        move.w  d0, d2
        beq   1b
        moveq   #0, d0
        bsr     entry_of
        beq   8f
        ctstd.b ENTRY_NOUN, a2
        bne   4f
        cmpi.b  #SPECIAL_ARTICLE, ENTRY_SPECIAL(a2)
        bne   8f                      | a verb or direction: a new command
4:      lea     candidates, a0          | keep the candidates that the answer names
        movea.l a0, a3
        move.w  saved_candidates, d4
        moveq   #0, d5
        moveq   #0, d1
5:      move.b  (a0)+, d0
        bsr     thing_named
        bne   6f
        move.b  d0, (a3)+
        addq.w  #1, d5
6:      subq.w  #1, d4
        bne   5b
        move.w  d5, d4
        beq   7f
        move.w  d4, saved_candidates
        cmpi.w  #1, d4
        bne     1b
        cpop    d0, d1, d2, d3, d5, a0, a1, a3
        rts
7:      reject  text_no_such
8:      bra     take_answer_as_line
