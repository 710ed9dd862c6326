| adventure.s: the adventure library's code, tables and work areas, included at the end of
| a game's main.s (after its hooks). Its parts, in the order of a command's way through
| them: reading and printing (text.s), the parser (parser.s), the turn (turn.s), the world
| model (world.s), the verbs (verbs.s, meta.s), the questions a command asks back
| (questions.s) and the texts (texts.s).

        .even
        .include "text.s"
        .include "parser.s"
        .include "turn.s"
        .include "world.s"
        .include "verbs.s"
        .include "questions.s"
        .include "meta.s"
        .include "texts.s"

        .even
separator_entry:
        .byte   0, 0, SPECIAL_THEN, 0
        WORLD_TABLES

| Work areas that neither saved games nor restarts need.
        .even
abort_target:   .long   0
all_stack:      .long   0
line_count:     .word   0
token_index:    .word   0
command_end:    .word   0
verb_token:     .word   0
phrase_start:   .word   0
phrase_end:     .word   0
oops_word:      .word   0               | the unknown word OOPS mends, 0 for none
oops_start:     .word   0               | the start of the command holding it
saved_candidates: .word 0
picture_shown:  .byte   NO_PICTURE
ending_picture: .byte   NO_PICTURE      | the picture of the ending being reached
preposition:    .byte   0
all_thing:      .byte   0
all_count:      .byte   0
continued:      .byte   0               | the next command is the things after AND
question:       .byte   0               | the question the next line may answer (QUESTION_x)
        .even
line_tokens:    .space  TOKEN_MAX * TOKEN_SIZE
answer_tokens:  .space  TOKEN_MAX * TOKEN_SIZE
line_buffer:    .space  LINE_MAX + 4
answer_buffer:  .space  LINE_MAX + 4
oops_line:      .space  LINE_MAX + 4
last_command:   .space  LINE_MAX + 4
candidates:     .space  256
list_buffer:    .space  256
save_name:      .space  8 + 5 + 1
        .even
restore_buffer: .space  STATE_LENGTH
