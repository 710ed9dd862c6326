| Gull Point Light, the bundled game of ruvo. Its world (rooms, things, hints, points, the
| ending) is in world.txt; this file holds what is particular to the story: lighting the
| lantern and the great lamp, filling the lamp, the red key hidden in the flowers, the ways
| into the hut and the cave, the pictures' CLOSE, OPEN and HALF, the weather, and the
| Marguerite's approach.

        .include "adventure.inc"
        adventure_program

        .equ    SHIP_ON_REEF, 150       | the move at which she strikes unless the lamp burns

| game_command: the verbs of the story, and the standard verbs where the story has more to
| say. Z = 1 when answered here.
game_command:
        lea     story_verbs, a0
        bra     dispatch_verb

story_verbs:
        .word   VERB_LIGHT, light - story_verbs
        .word   VERB_FILL, fill - story_verbs
        .word   VERB_POUR, pour - story_verbs
        .word   VERB_LISTEN, listen - story_verbs
        .word   VERB_ROW, row - story_verbs
        .word   VERB_SWIM, swim - story_verbs
        .word   VERB_HANG, hang - story_verbs
        .word   VERB_HALF, picture_half - story_verbs
        .word   VERB_OPEN, open_picture - story_verbs
        .word   VERB_CLOSE, close_picture - story_verbs
        .word   VERB_EXAMINE, look_closely - story_verbs
        .word   VERB_SEARCH, look_closely - story_verbs
        .word   VERB_READ, read_log - story_verbs
        .word   VERB_ENTER, enter_place - story_verbs
        .word   0, not_mine - story_verbs

| answered: the text at A0 and a line end; the command is done (Z = 1).
answered:
        bsr     print_text
        bsr     newline
        set_true
        rts

| need_matches: refuses unless the player holds the matches.
need_matches:
        move.l  d0, -(a7)
        moveq   #THING_MATCHES, d0
        bsr     carried
        movem.l (a7)+, d0
        beq   1f
        refuse  text_no_matches
1:      rts

| LIGHT THE LANTERN lights it (and the cave, when the player is there); a match struck on its
| own dies; LIGHT THE GREAT LAMP needs oil in it, and then the story ends (the ending's text
| tells of the match).
light:
        bsr     need_noun
        move.b  noun, d0
        bsr     is_lit
        bne   1f
        refuse  text_already_lit
1:      cmpi.b  #THING_LANTERN, d0
        beq   2f
        cmpi.b  #THING_GREAT_LAMP, d0
        beq   3f
        lea     text_match_flares, a0
        cmpi.b  #THING_MATCHES, d0
        beq   answered
        refuse  text_cannot_light
2:      bsr   need_matches
        moveq   #STATE_LIT, d1
        bsr     set_state
        tell    text_lantern_lit
        bsr     newline
        cmpi.b  #THING_CAVE, thing_location + THING_PLAYER
        bne   21f
        bsr     update_picture
        moveq   #1, d0
        bsr     describe_room
21:     set_true
        rts
3:      ctst.b  game_flags + FLAG_LAMP_FILLED
        bne   31f
        refuse  text_lamp_empty
31:     bsr   need_matches
        moveq   #STATE_LIT, d1
        bsr     set_state
        set_true
        rts

| FILL THE GREAT LAMP (WITH THE CAN) pours the oil in; the lantern has oil enough.
fill:
        bsr     need_noun
        move.b  noun, d0
        cmpi.b  #THING_GREAT_LAMP, d0
        beq   fill_great_lamp
        cmpi.b  #THING_LANTERN, d0
        bne   1f
        refuse  text_lantern_full
1:      refuse  text_cannot_fill
fill_great_lamp:
        ctst.b  game_flags + FLAG_LAMP_FILLED
        beq   1f
        refuse  text_lamp_full
1:      move.b  second, d0
        beq   2f
        cmpi.b  #THING_OIL_CAN, d0
        beq   2f
        refuse  text_fill_with_what
2:      moveq   #THING_OIL_CAN, d0
        bsr     carried
        beq   3f
        refuse  text_no_oil
3:      move.b  #1, game_flags + FLAG_LAMP_FILLED
        lea     text_lamp_filled, a0
        bra   answered

| POUR THE CAN INTO THE GREAT LAMP is FILL THE GREAT LAMP WITH THE CAN.
pour:
        bsr     need_noun
        cmpi.b  #THING_OIL_CAN, noun
        beq   1f
        refuse  text_cannot_pour
1:      move.b  second, d0
        bne   2f
        refuse  text_pour_where
2:      cmpi.b  #THING_GREAT_LAMP, d0
        beq   3f
        refuse  text_waste_oil
3:      move.b  d0, noun
        move.b  #THING_OIL_CAN, second
        bra   fill_great_lamp

listen:
        lea     text_listen_shell, a0
        cmpi.b  #THING_SHELL, noun
        beq   answered
        cmpi.b  #THING_SHELL, second
        beq   answered
        lea     text_listen, a0
        bra   answered

row:
        lea     text_row_not_tonight, a0
        cmpi.b  #THING_JETTY, thing_location + THING_PLAYER
        beq   answered
        lea     text_nothing_to_row, a0
        bra   answered

swim:
        lea     text_swim, a0
        bra   answered

| HANG is PUT (the lantern hangs on the post's hook): the library puts the thing; on the
| jetty, HANG X alone hangs it on the post.
hang:
        move.b  #VERB_PUT, verb
        ctst.b  second
        bne   not_mine
        cmpi.b  #THING_JETTY, thing_location + THING_PLAYER
        bne   not_mine
        move.b  #THING_POST, second
        move.b  #SPECIAL_ONTO, preposition
        bra   not_mine

| The picture area: OPEN and CLOSE without a thing open and close it, HALF half closes it.
open_picture:
        ctst.b  noun
        bne   not_mine
        moveq   #PICTURE_OPEN, d2
        bra   picture_command
close_picture:
        ctst.b  noun
        bne   not_mine
        moveq   #PICTURE_CLOSE, d2
        bra   picture_command
picture_half:
        moveq   #PICTURE_HALF_CLOSE, d2
picture_command:
        picture_service
        set_true
        rts
not_mine:
        set_false
        rts

| EXAMINE or SEARCH the flowers (or the garden) finds the red key the first time.
look_closely:
        cmpi.b  #THING_FLOWERS, noun
        beq   1f
        cmpi.b  #THING_FLOWER_GARDEN, noun
        bne   not_mine
        cmpi.b  #THING_GARDEN, thing_location + THING_PLAYER
        bne   not_mine
1:      ctst.b  game_flags + FLAG_KEY_FOUND
        bne   not_mine
        move.b  #1, game_flags + FLAG_KEY_FOUND
        move.b  #THING_GARDEN, thing_location + THING_RED_KEY
        move.b  #THING_RED_KEY, it_thing
        lea     text_key_found, a0
        bra   answered

| READ THE LOG: the library reads it out; the game remembers that it was read.
read_log:
        cmpi.b  #THING_LOG, noun
        bne   not_mine
        move.b  #1, game_flags + FLAG_LOG_READ
        set_false
        rts

| ENTER THE HUT, THE CAVE or THE LIGHTHOUSE: the way into it from where the player stands.
enter_place:
        lea     ways_in, a0
        move.b  thing_location + THING_PLAYER, d1
1:      move.b  (a0)+, d0
        beq   not_mine
        cmp.b   noun, d0
        bne   2f
        cmp.b   (a0), d1
        bne   2f
        move.b  1(a0), d0
        bsr     go_direction
        set_true
        rts
2:      addq.w  #2, a0
        bra   1b
| The thing, the room it is entered from, the way.
ways_in:
        .byte   THING_HUT_BOARDS, THING_PATH, DIR_WEST
        .byte   THING_CAVE_MOUTH, THING_PATH, DIR_EAST
        .byte   THING_LIGHTHOUSE, THING_DOORWAY, DIR_NORTH
        .byte   0
        .even

| game_turn: the weather and the Marguerite, after every move.
game_turn:
        bsr   weather
        bra   ship_clock

| weather: outdoors, one move in four, a gull, a wave, rain or thunder; in the lit cave, one
| in three, a drip.
weather:
        lea     outdoors, a0
        move.b  thing_location + THING_PLAYER, d0
1:      move.b  (a0)+, d1
        beq   3f
        cmp.b   d1, d0
        bne   1b
        moveq   #4, d1
        random_below
        ctst.b  d1
        bne   9f
        random_byte
        andi.w  #3, d0
        add.w   d0, d0
        lea     weather_texts, a0
        move.w  0(a0, d0.w), d0
        andi.l  #0xFFFF, d0
        movea.l d0, a0
        bra   8f
3:      cmpi.b  #THING_CAVE, d0
        bne   9f
        bsr     room_is_lit
        bne   9f
        moveq   #3, d1
        random_below
        ctst.b  d1
        bne   9f
        lea     text_drip, a0
8:      bsr     print_text
        bsr     newline
9:      rts
outdoors:
        .byte   THING_BEACH, THING_JETTY, THING_PATH, THING_DOORWAY, THING_GARDEN, 0
        .even
weather_texts:
        .word   text_gulls, text_wave, text_rain, text_thunder

| ship_clock: news of the Marguerite at the moves of ship_news until the great lamp burns;
| at SHIP_ON_REEF she is lost, and so is the game.
ship_clock:
        moveq   #THING_GREAT_LAMP, d0
        bsr     is_lit
        beq   9f
        lea     ship_news, a1
1:      move.w  (a1)+, d0
        beq   9f
        move.w  (a1)+, d1
        cmp.w   moves, d0
        bne   1b
        andi.l  #0xFFFF, d1
        movea.l d1, a0
        cmpi.w  #SHIP_ON_REEF, d0
        beq   2f
        bsr     paragraph
        bsr     print_text
        bra     newline
2:      moveq   #GAME_LOST, d0
        bra     end_game
9:      rts
ship_news:
        .word   SHIP_ON_REEF - 120, text_ship_sighted
        .word   SHIP_ON_REEF - 90, text_ship_closer
        .word   SHIP_ON_REEF - 60, text_ship_halfway
        .word   SHIP_ON_REEF - 30, text_ship_near
        .word   SHIP_ON_REEF - 10, text_ship_very_near
        .word   SHIP_ON_REEF, text_ship_lost
        .word   0

text_no_matches:        .asciz  "You have nothing to light it with."
text_already_lit:       .asciz  "It is already alight."
text_cannot_light:      .asciz  "You cannot light that."
text_match_flares:      .asciz  "A match flares and dies in the draught. The matches are for lighting something: the lantern, say."
text_lantern_lit:       .asciz  "You strike a match and touch it to the wick. The lantern glows warm and yellow."
text_lamp_empty:        .asciz  "The great lamp's reservoir is empty: it would only scorch its wicks."
text_lantern_full:      .asciz  "The lantern has oil enough for tonight."
text_cannot_fill:       .asciz  "You cannot fill that."
text_lamp_full:         .asciz  "The great lamp is already full."
text_fill_with_what:    .asciz  "Only lamp oil will do for the great lamp."
text_no_oil:            .asciz  "You have nothing to fill it with."
text_lamp_filled:       .asciz  "You pour the oil into the great lamp's reservoir, every last drop."
text_cannot_pour:       .asciz  "You cannot pour that."
text_pour_where:        .asciz  "Pour it into what?"
text_waste_oil:         .asciz  "That would only waste the oil."
text_listen_shell:      .asciz  "You hold the shell to your ear. It roars softly, like a storm a long way off."
text_listen:            .asciz  "You hear the wind and the sea."
text_row_not_tonight:   .asciz  "The boat is half full of water. Not tonight."
text_nothing_to_row:    .asciz  "There is nothing to row here."
text_swim:              .asciz  "The sea is far too cold and rough for swimming, and the Marguerite needs you on land."
text_key_found:         .asciz  "Marigolds and poppies, tended with love. As you part them, something small and red glints in the soil: a key!"
text_gulls:             .asciz  "A gull hangs on the wind above you, crying."
text_wave:              .asciz  "A big wave booms against the rocks below and the spray rattles down like gravel."
text_rain:              .asciz  "A squall of rain blows over and is gone."
text_thunder:           .asciz  "Thunder grumbles somewhere out over the sea."
text_drip:              .asciz  "A drop of cold water finds the back of your neck."
text_ship_sighted:      .asciz  "Far out to the south-west a light lifts and falls on the swell: the Marguerite, making for the point. (She will be on the reef in 120 moves.)"
text_ship_closer:       .asciz  "The wind rises, and the Marguerite's light is plainly closer. (She will be on the reef in 90 moves.)"
text_ship_halfway:      .asciz  "Rain drives in from the sea. Through it the Marguerite's light is bright and near, and she is steering straight for the reef. (She will be on the reef in 60 moves.)"
text_ship_near:         .asciz  "You can make out the Marguerite's masts now. Without the light she will not see the reef. (She will be on the reef in 30 moves.)"
text_ship_very_near:    .asciz  "The Marguerite's lights are close under the point now, and the lamp is still dark. (She will be on the reef in 10 moves.)"
text_ship_lost:         .asciz  "Out in the dark there is a long grinding roar, carried on the wind, then the thin sound of a ship's bell ringing and ringing. The Marguerite has struck the reef below Gull Point, and no light shone to warn her."
        .even

        .include "adventure.s"
