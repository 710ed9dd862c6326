| The adventure library's test game: the world is in world.txt; this file holds what is
| particular to the game, the verb LIGHT.

        .include "adventure.inc"
        adventure_program

| game_command: LIGHT THE LAMP lights it; LIGHT anything else is refused.
game_command:
        cmpi.b  #VERB_LIGHT, verb
        bne.s   9f
        cmpi.b  #THING_LAMP, noun
        beq.s   1f
        refuse  text_cannot_light
1:      bset    #STATE_LIT, thing_state + THING_LAMP
        move.b  #1, game_flags + FLAG_LAMP_EVER_LIT
        tell    text_lamp_lit
        bsr     newline
        set_true
        rts
9:      set_false
        rts

| game_turn: nothing happens by itself in this game.
game_turn:
        rts

text_cannot_light:      .asciz  "That cannot be lit."
text_lamp_lit:          .asciz  "The lamp is now lit."
        .even

        .include "adventure.s"
