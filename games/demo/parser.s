| The parser: commands from the line, one at a time, on the host's match_words.
|
|   command      = direction | verb [noun-phrase] [preposition noun-phrase]
|   noun-phrase  = {the | a | an | adjective} noun [noun] | it | all | everything
|
| Commands are separated by '.' (read_line turns , ; ! ? into it), AND or THEN. A noun phrase
| after a separator repeats the last verb (TAKE THE LANTERN AND THE KEY). Adjectives become
| required attributes, so that match_words keeps only the nouns of section 6 that carry them
| (THE RED KEY). A4 is the position in line_buffer throughout.

        .equ    NO_VERB, 0xFF
        .equ    NO_DIRECTION, 0xFF

| parse_command: parse and run the next command of the line. Z = 1 when one ran, Z = 0 when
| the line is used up. A bad command prints why and drops the rest of the line.
parse_command:
        clr.b   move_counts
        bsr     skip_blanks
        move.b  (a4), d0
        bne.s   1f
        return_false
1:      cmpi.b  #'.', d0
        bne.s   2f
        addq.w  #1, a4
        bra.s   parse_command
2:      clr.b   command_object
        clr.b   command_second
        move.b  #NO_DIRECTION, command_direction
        clr.w   wanted
        bsr     lookup
        bsr     fail_on_lookup
        moveq   #SEC_DIRECTIONS, d0
        bsr     find_entry
        bne.s   3f
        move.b  d1, command_direction
        moveq   #W_VERBS_GO, d1
        move.b  d1, command_verb
        bra.w   command_end
3:      moveq   #SEC_VERBS, d0
        bsr     find_entry
        beq.s   have_verb
        moveq   #SEC_PHRASES, d0
        bsr     find_entry
        bne.s   4f
        lea     phrase_verbs, a0
        move.b  0(a0, d1.w), d1
        bra.s   have_verb
4:      moveq   #SEC_SMALL, d0
        bsr     find_entry
        bne.s   5f
        cmpi.w  #W_SMALL_AND, d1
        beq.s   parse_command
        cmpi.w  #W_SMALL_THEN, d1
        beq.w   parse_command
5:      moveq   #0, d1                  | a noun phrase: the last verb again
        move.b  last_verb, d1
        cmpi.b  #NO_VERB, d1
        bne.s   6f
        fail    MSG_NO_VERB
6:      movea.l word_start, a4
have_verb:
        move.b  d1, command_verb
        cmpi.b  #W_VERBS_GO, d1
        bne.s   1f
        bsr     at_command_end          | GO DIRECTION
        beq.s   command_end
        bsr     lookup
        bsr     fail_on_lookup
        moveq   #SEC_DIRECTIONS, d0
        bsr     find_entry
        beq.s   2f
        fail    MSG_CANT_GO
2:      move.b  d1, command_direction
        bra.s   command_end
1:      bsr     noun_phrase
        move.b  d0, command_object
        beq.s   2f
        cmpi.b  #ALL, d0
        beq.s   2f
        move.b  d0, it_object           | IT: the last thing a command was done to
2:
        bsr     at_command_end
        beq.s   command_end
        bsr     lookup                  | a preposition and a second noun phrase?
        bsr     fail_on_lookup
        moveq   #SEC_SMALL, d0
        bsr     find_entry
        bne.s   3f
        cmpi.w  #W_SMALL_WITH, d1
        bcs.s   3f
        bsr     noun_phrase
        move.b  d0, command_second
        bra.s   command_end
3:      movea.l word_start, a4          | not a preposition: give the word back
command_end:
        bsr     at_command_end
        beq.s   run_command
        bsr     lookup                  | AND or THEN start the next command
        bsr     fail_on_lookup
        movea.l word_start, a4
        moveq   #SEC_SMALL, d0
        bsr     find_entry
        bne.s   1f
        cmpi.w  #W_SMALL_AND, d1
        beq.s   run_command
        cmpi.w  #W_SMALL_THEN, d1
        beq.s   run_command
1:      fail    MSG_NO_VERB
run_command:
        moveq   #0, d0
        move.b  command_verb, d0
        move.b  d0, last_verb
        lea     verb_counts, a0
        move.b  0(a0, d0.w), move_counts
        add.w   d0, d0
        lea     verb_handlers, a0
        move.w  0(a0, d0.w), d0
        jsr     0(a0, d0.w)
        return_true

| noun_phrase: D0.b := the object named at A4 (0 for none, ALL for all); fails the line when
| a word is unknown or names nothing here.
noun_phrase:
        cpush   d1, a1
        clr.b   phrase_object
        clr.b   phrase_adjectives
        lea     wanted, a1
        clr.w   (a1)
1:      bsr     at_command_end
        beq.w   8f
        bsr     lookup
        bsr     fail_on_lookup
        moveq   #SEC_NOUNS, d0
        bsr     find_entry
        bne.s   2f
        bsr     resolve_noun            | a noun (another one after it replaces it: OIL CAN)
        move.b  d0, phrase_object
        bra.s   1b
2:      ctst.b  phrase_object
        bne.s   7f                      | a noun ends the phrase
        moveq   #SEC_ADJECTIVES, d0
        bsr     find_entry
        bne.s   3f
        cmpa.w  #wanted + 2 * 7, a1     | room for one more code and the 0
        bcc.s   1b
        addq.w  #1, d1                  | the adjective's attribute code
        move.w  d1, (a1)+
        clr.w   (a1)
        addq.b  #1, phrase_adjectives
        bra.s   1b
3:      moveq   #SEC_SMALL, d0
        bsr     find_entry
        bne.s   7f
        cmpi.w  #W_SMALL_AN, d1         | the, a, an
        bls.s   1b
        cmpi.w  #W_SMALL_IT, d1
        bne.s   4f
        move.b  it_object, d0
        beq.s   5f
        ccall   CALL_accessible
        bne.s   5f
        move.b  d0, phrase_object
        bra.s   1b
5:      fail    MSG_NO_IT
4:      cmpi.w  #W_SMALL_ALL, d1
        beq.s   6f
        cmpi.w  #W_SMALL_EVERYTHING, d1
        bne.s   7f
6:      moveq   #0, d0
        move.b  #ALL, d0
        bra.s   9f
7:      movea.l word_start, a4          | not part of the phrase: give it back
8:      moveq   #0, d0
        move.b  phrase_object, d0
        bne.s   9f
        ctst.b  phrase_adjectives
        beq.s   9f
        fail    MSG_NO_SUCH             | adjectives without a noun
9:      clr.w   wanted
        cpop    d1, a1
        rts

| resolve_noun: D0.w := the one object here that the noun entries of the last lookup name.
| Two of them: ask which. None: say so. Either way the line ends.
resolve_noun:
        cpush   d1, d2, d3, d4, d5, a0, a2
        moveq   #0, d4                  | first object found, its word in D2
        moveq   #0, d5                  | a second one, its word in D3
        lea     entries, a2
1:      cmpa.w  entries_end, a2
        bcc.s   5f
        cmpi.w  #SEC_NOUNS, (a2)
        bne.s   4f
        move.w  2(a2), d1
        lea     noun_objects, a0
        moveq   #0, d0
        move.b  0(a0, d1.w), d0
        ccall   CALL_accessible
        bne.s   4f
        ctst.b  d4
        bne.s   2f
        move.b  d0, d4
        move.w  d1, d2
        bra.s   4f
2:      cmp.b   d4, d0
        beq.s   4f
        move.b  d0, d5
        move.w  d1, d3
4:      addq.w  #4, a2
        bra.s   1b
5:      ctst.b  d5
        bne.s   6f
        ctst.b  d4
        beq.s   7f
        moveq   #0, d0
        move.b  d4, d0
        cpop    d1, d2, d3, d4, d5, a0, a2
        rts
6:      move.w  #MSG_WHICH, d0          | "Which do you mean, the red key or the blue key?"
        bsr     message
        move.w  d2, d0
        bsr     print_noun
        bsr     resume_message
        move.w  d3, d0
        bsr     print_noun
        bsr     resume_message
        ccall   CALL_newline
        bra.w   abort_line
7:      move.w  #MSG_NOT_HERE, d0       | "You can't see any key here."
        bsr     message
        moveq   #SEC_NOUNS, d0
        bsr     find_entry
        movea.w #SEC_NOUNS_START, a1
        move.w  d1, d2
        skip_dictionary_words
        moveq   #0, d1
        print_dictionary_word
        bsr     resume_message
        ccall   CALL_newline
        bra.w   abort_line

| print_noun: noun D0.w of the NOUNS section as the dictionary spells it, after the adjective
| of its first attribute (the word and its attribute string are found together).
print_noun:
        cpush   d0, d1, d2, a0, a1
        movea.w #SEC_NOUNS_START, a0
        lea     noun_attributes, a1
        skip_words_and_strings
        moveq   #0, d2
        move.b  (a1), d2
        beq.s   1f
        subq.w  #4, d2                  | attribute code + 3; code k is adjective k - 1
        move.l  a0, -(a7)
        movea.w #SEC_ADJECTIVES_START, a1
        skip_dictionary_words
        moveq   #0, d1
        print_dictionary_word
        moveq   #' ', d1
        bsr     putc
        movea.l (a7)+, a0
1:      movea.l a0, a1
        moveq   #0, d1
        print_dictionary_word
        cpop    d0, d1, d2, a0, a1
        rts

| skip_blanks: A4 to the next character that is not a blank.
skip_blanks:
        cmpi.b  #' ', (a4)
        bne.s   1f
        addq.w  #1, a4
        bra.s   skip_blanks
1:      rts

| at_command_end: Z = 1 when the command ends at A4 (after blanks): end of line or '.'.
at_command_end:
        bsr.s   skip_blanks
        ctst.b  (a4)
        beq.s   1f
        cmpi.b  #'.', (a4)
1:      rts

| lookup: match the word at A4 against the dictionary with the wanted attributes; A4 moves
| past it and word_start keeps where it began. D0.w: 0 matched (the entries lie from entries
| to entries_end), 1 an unknown word, 2 every match lacked a wanted attribute.
lookup:
        cpush   d1, d2, d6, a0, a1, a2, a3, a5, a6
        move.l  a4, word_start
        movea.l a4, a6
        lea     entries, a2
        movea.w #DICT_START, a3
        movea.w #DICT_REFERENCES, a5
        lea     noun_attributes, a0
        lea     wanted, a1
        move.w  #DICT_BASE, d6
        moveq   #0, d2
        match_words
        move.w  a2, entries_end
        movea.l a6, a4                  | past the first letter, or past a phrase
1:      move.b  (a4), d0
        beq.s   2f
        cmpi.b  #' ', d0
        beq.s   2f
        addq.w  #1, a4
        bra.s   1b
2:      moveq   #0, d0
        lea     entries, a0
        cmpa.w  entries_end, a0
        bne.s   3f
        moveq   #1, d0
        cmpi.b  #0xFF, (a0)
        beq.s   3f
        moveq   #2, d0
3:      cpop    d1, d2, d6, a0, a1, a2, a3, a5, a6
        rts

| fail_on_lookup: after lookup, end the line on an unknown word or a thing not here.
fail_on_lookup:
        cmpi.w  #1, d0
        beq.s   1f
        cmpi.w  #2, d0
        beq.s   2f
        rts
1:      move.w  #MSG_DONT_KNOW_WORD, d0 | "I don't know the word xyzzy."
        bsr     message
        movea.l word_start, a0
3:      move.b  (a0)+, d1
        beq.s   4f
        cmpi.b  #' ', d1
        beq.s   4f
        bsr     putc
        bra.s   3b
4:      bsr     resume_message
        ccall   CALL_newline
        bra.w   abort_line
2:      fail    MSG_NO_SUCH

| find_entry: Z = 1 when the last lookup matched a word of section D0.w; D1.w its number.
find_entry:
        move.l  a0, -(a7)
        lea     entries, a0
1:      cmpa.w  entries_end, a0
        bcc.s   2f
        cmp.w   (a0), d0
        beq.s   3f
        addq.w  #4, a0
        bra.s   1b
2:      movea.l (a7)+, a0
        return_false
3:      move.w  2(a0), d1
        movea.l (a7)+, a0
        return_true

| The verb of each phrase, in the order of the PHRASES section.
phrase_verbs:
        .byte   W_VERBS_TAKE, W_VERBS_DROP, W_VERBS_EXAMINE, W_VERBS_SEARCH, W_VERBS_SEARCH
        .byte   W_VERBS_LIGHT
        .if     . - phrase_verbs != SEC_PHRASES_WORDS
        .error  "phrase_verbs needs one verb per word of the PHRASES section"
        .endif
        .even

| The parsed command.
word_start:         .long 0
command_verb:       .byte 0
command_object:     .byte 0
command_second:     .byte 0
command_direction:  .byte 0
last_verb:          .byte NO_VERB
phrase_object:      .byte 0
phrase_adjectives:  .byte 0
        .even
