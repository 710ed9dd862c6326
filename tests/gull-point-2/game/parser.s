| The parser: commands from the line, one at a time, on the host's match_words.
|
|   command      = direction | verb [noun-phrase] [preposition noun-phrase]
|   noun-phrase  = {the | a | an | adjective} noun [noun] | it | all | everything
|
| Commands are separated by '.' (read_line turns , ; ! ? into it), AND or THEN. A noun phrase
| after a separator repeats the last verb (TAKE THE LANTERN AND THE KEY). Adjectives become
| required attributes, so that match_words keeps only the nouns of section 6 that carry them
| (THE RED KEY). A verb of the PARTICLE_VERBS section may have its particle after the object
| (PICK THE SHELL UP). A4 is the position in line_buffer throughout.
|
| A question of the parser (which one? what?) takes the next line as its answer: the answer is
| put into the command where it was missing and the line is parsed again, unless the answer
| is a command of its own. AGAIN puts the last command in its own place.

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
2:      move.l  a4, command_start
        clr.b   command_object
        clr.b   command_second
        clr.b   command_particle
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
4:      moveq   #SEC_PARTICLE_VERBS, d0
        bsr     find_entry
        bne.s   4f
        lea     particle_verbs, a0      | the verb and its particle
        add.w   d1, d1
        add.w   d1, a0
        move.b  1(a0), command_particle
        move.b  (a0), d1
        bra.s   have_verb
4:      moveq   #SEC_SMALL, d0
        bsr     find_entry
        bne.s   5f
        cmpi.w  #W_SMALL_AND, d1
        beq.w   parse_command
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
        cmpi.b  #W_VERBS_AGAIN, d1
        beq.w   repeat_command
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
2:      bsr     particle
        move.l  a4, object_end          | where a missing object goes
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
        move.l  a4, after_command
        bsr     keep_command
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
        beq.s   5f
        bsr.s   choose_by_verb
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
        movea.l word_start, a0          | the answer goes before the noun
        lea     no_words, a2
        bra.w   ask_into_command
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

| choose_by_verb: of the two objects D4.b and D5.b, TAKE means the one not carried and DROP
| the one carried; then D4.b is that one and D5.b is 0. Otherwise both stay.
choose_by_verb:
        cpush   d0, d2
        moveq   #0, d2                  | bit 0: D4 carried, bit 1: D5 carried
        move.b  d4, d0
        bsr     carried
        bne.s   1f
        addq.b  #1, d2
1:      move.b  d5, d0
        bsr     carried
        bne.s   2f
        addq.b  #2, d2
2:      cmpi.b  #W_VERBS_DROP, command_verb
        bne.s   3f
        eori.b  #3, d2                  | DROP wants what TAKE does not
        bra.s   4f
3:      cmpi.b  #W_VERBS_TAKE, command_verb
        bne.s   9f
4:      cmpi.b  #1, d2                  | only D4 carried: D5 is meant
        bne.s   5f
        move.b  d5, d4
        bra.s   6f
5:      cmpi.b  #2, d2                  | only D5 carried: D4 is meant
        bne.s   9f
6:      moveq   #0, d5
9:      cpop    d0, d2
        rts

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
        bsr     harmless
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

| harmless: D1.b := '*' when it is a character that the text output would take as markup
| (a line end, a plural, a capital request), so that the player's own words print as typed.
harmless:
        cmpi.b  #0x80, d1
        bcc.s   2f
        move.l  a0, -(a7)
        lea     markup_characters, a0
1:      ctst.b  (a0)
        beq.s   3f
        cmp.b   (a0)+, d1
        bne.s   1b
        moveq   #'*', d1
3:      movea.l (a7)+, a0
        rts
2:      moveq   #'*', d1
        rts
markup_characters:
        .asciz  "^~_@"
no_words:
        .byte   0
with_word:
        .asciz  " with"
        .even

| particle: after the object of a verb from PARTICLE_VERBS, its particle word is passed over.
particle:
        ctst.b  command_particle
        beq.s   9f
        bsr     at_command_end
        beq.s   9f
        bsr     lookup
        bsr     fail_on_lookup
        moveq   #SEC_DIRECTIONS, d0
        cmpi.b  #PARTICLE_ON, command_particle
        bne.s   1f
        moveq   #SEC_SMALL, d0
        moveq   #W_SMALL_ON, d1
        bra.s   2f
1:      moveq   #W_DIRECTIONS_UP, d1
        cmpi.b  #PARTICLE_UP, command_particle
        beq.s   2f
        moveq   #W_DIRECTIONS_DOWN, d1
2:      move.w  d1, -(a7)
        bsr     find_entry
        bne.s   3f
        cmp.w   (a7), d1
        beq.s   4f
3:      movea.l word_start, a4          | not the particle: give the word back
4:      addq.w  #2, a7
9:      rts

| keep_command: the text of the command about to run, for AGAIN (AGAIN itself is not kept).
keep_command:
        cmpi.b  #W_VERBS_AGAIN, command_verb
        beq.s   9f
        cpush   a0, a1, a2
        movea.l command_start, a0
        movea.l after_command, a2
        lea     last_command, a1
        bsr.s   copy_until
        cpop    a0, a1, a2
9:      rts

| repeat_command: AGAIN, with a command to repeat, is replaced by that command's text.
repeat_command:
        ctst.b  last_command
        beq.w   command_end             | nothing to repeat: its handler says so
        lea     held_before, a0
        clr.b   (a0)
        movea.l a4, a0
        lea     held_after, a1
        bsr     copy_text
        lea     last_command, a0
        lea     held_answer, a1
        bsr     copy_text
        bra.s   join_and_reparse

| ask_into_command: the question has been printed; its answer goes into the command at A0,
| after the words at A2, and the line is parsed again from the command's start (or from the
| answer's start when the answer is a command of its own). Never returns.
ask_into_command:
        movea.l a2, a3
        movea.l a0, a2
        movea.l command_start, a0
        lea     held_before, a1
        bsr.s   copy_until              | the command up to the answer's place
        movea.l a3, a0
        bsr.s   copy_text               | and the words before the answer
        movea.l a2, a0
        lea     held_after, a1
        bsr.s   copy_text
        moveq   #1, d4
        bsr     read_line
        lea     line_buffer, a4
        bsr     starts_command
        beq.w   reparse_line            | a new command: the old one is dropped
        lea     line_buffer, a0
        lea     held_answer, a1
        bsr     copy_text
join_and_reparse:
        bsr.s   join_line
        bra.w   reparse_line

| copy_text: the text at A0 (up to its NUL) to A1, with the NUL.
copy_text:
        move.b  (a0)+, (a1)+
        bne.s   copy_text
        rts

| copy_until: the text from A0 up to A2 (not included) to A1, and a NUL; A1 is left on the
| NUL, so that more text can follow it.
copy_until:
        cmpa.l  a2, a0
        bcc.s   1f
        move.b  (a0)+, (a1)+
        bra.s   copy_until
1:      clr.b   (a1)
        rts

| join_line: line_buffer := held_before, held_answer and held_after with a blank between
| them, as much of it as a line holds, zero-filled.
join_line:
        lea     line_buffer, a1
        move.w  #LINE_MAX + 3 + 32 - 1, d0
1:      clr.b   (a1)+
        dbf     d0, 1b
        lea     line_buffer, a1
        move.w  #LINE_MAX, d0           | characters left
        lea     held_before, a0
        bsr.s   2f
        lea     held_answer, a0
        bsr.s   2f
        lea     held_after, a0
2:      ctst.w  d0                      | one part and a blank
        beq.s   4f
        move.b  (a0)+, d1
        beq.s   3f
        move.b  d1, (a1)+
        subq.w  #1, d0
        bra.s   2b
3:      move.b  #' ', (a1)+
        subq.w  #1, d0
4:      rts

| starts_command: Z = 1 when the line at A4 is empty or starts with a direction or a verb.
starts_command:
        cpush   d0, d1, a0, a4
        clr.w   wanted
        bsr     at_command_end
        beq.s   9f
        bsr     lookup
        ctst.w  d0
        bne.s   9f
        lea     command_sections, a0
1:      moveq   #0, d0
        move.b  (a0)+, d0
        cmpi.b  #0xFF, d0
        beq.s   8f
        bsr     find_entry
        bne.s   1b
        bra.s   9f                      | Z = 1 from find_entry
8:      moveq   #1, d0                  | Z = 0
9:      cpop    d0, d1, a0, a4
        rts
command_sections:
        .byte   SEC_DIRECTIONS, SEC_VERBS, SEC_PHRASES, SEC_PARTICLE_VERBS, 0xFF
        .even

| The verb of each phrase, in the order of the PHRASES section.
phrase_verbs:
        .byte   W_VERBS_TAKE, W_VERBS_DROP, W_VERBS_EXAMINE, W_VERBS_SEARCH, W_VERBS_SEARCH
        .byte   W_VERBS_LIGHT
        .if     . - phrase_verbs != SEC_PHRASES_WORDS
        .error  "phrase_verbs needs one verb per word of the PHRASES section"
        .endif

| The verb of each word of the PARTICLE_VERBS section and the particle it may take.
        .equ    PARTICLE_UP, 1
        .equ    PARTICLE_DOWN, 2
        .equ    PARTICLE_ON, 3
particle_verbs:
        .byte   W_VERBS_TAKE, PARTICLE_UP, W_VERBS_DROP, PARTICLE_DOWN
        .byte   W_VERBS_LIGHT, PARTICLE_ON
        .if     . - particle_verbs != 2 * SEC_PARTICLE_VERBS_WORDS
        .error  "particle_verbs needs two bytes per word of the PARTICLE_VERBS section"
        .endif
        .even

| The parsed command.
word_start:         .long 0
command_start:      .long 0             | where its first word begins
object_end:         .long 0             | after its object (or where the object would be)
after_command:      .long 0             | where it ends
command_verb:       .byte 0
command_object:     .byte 0
command_second:     .byte 0
command_direction:  .byte 0
last_verb:          .byte NO_VERB
phrase_object:      .byte 0
phrase_adjectives:  .byte 0
command_particle:   .byte 0             | PARTICLE_... the verb may take, or 0
        .even
