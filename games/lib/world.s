| The world model: properties and state of things, where they are, what the player can see
| and reach, light, conditions, and the descriptions of rooms and things.

| has_property: Z = 1 when thing D0.b has property D1.b (a PROP_x bit).
has_property:
        cpush   d0, d2, a0
        andi.w  #0xFF, d0
        add.w   d0, d0
        lea     thing_properties, a0
        move.w  0(a0, d0.w), d2
        btst    d1, d2
        eori.b  #CCR_Z, ccr             | BTST sets Z when the bit is clear
        cpop    d0, d2, a0
        rts

        .macro  property_test name, prop
\name:
        move.l  d1, -(a7)
        moveq   #\prop, d1
        bsr   has_property
        movem.l (a7)+, d1               | MOVEM leaves the flags alone
        rts
        .endm
        property_test is_room, PROP_ROOM
        property_test is_portable, PROP_PORTABLE
        property_test is_scenery, PROP_SCENERY
        property_test is_container, PROP_CONTAINER
        property_test is_surface, PROP_SURFACE
        property_test is_openable, PROP_OPENABLE
        property_test is_lockable, PROP_LOCKABLE
        property_test is_plural, PROP_PLURAL
        property_test is_door, PROP_DOOR
        property_test is_proper, PROP_PROPER
        property_test is_readable, PROP_READABLE

| has_state: Z = 1 when thing D0.b has state bit D1.b (STATE_x).
has_state:
        cpush   d0, a0
        andi.w  #0xFF, d0
        lea     thing_state, a0
        btst    d1, 0(a0, d0.w)
        eori.b  #CCR_Z, ccr
        cpop    d0, a0
        rts
        .macro  state_test name, bit
\name:
        move.l  d1, -(a7)
        moveq   #\bit, d1
        bsr   has_state
        movem.l (a7)+, d1
        rts
        .endm
        state_test is_open, STATE_OPEN
        state_test is_locked, STATE_LOCKED
        state_test is_lit, STATE_LIT
        state_test is_moved, STATE_MOVED
        state_test is_visited, STATE_VISITED

| set_state / clear_state: state bit D1.b of thing D0.b.
set_state:
        cpush   d0, a0
        andi.w  #0xFF, d0
        lea     thing_state, a0
        bset    d1, 0(a0, d0.w)
        cpop    d0, a0
        rts
clear_state:
        cpush   d0, a0
        andi.w  #0xFF, d0
        lea     thing_state, a0
        bclr    d1, 0(a0, d0.w)
        cpop    d0, a0
        rts

| location_of: D1.b := where thing D0.b is (0 nowhere, THING_PLAYER carried).
location_of:
        move.l  a0, -(a7)
        andi.w  #0xFF, d0
        lea     thing_location, a0
        moveq   #0, d1
        move.b  0(a0, d0.w), d1
        movea.l (a7)+, a0
        rts
| move_thing: thing D0.b to D1.b; it has been moved.
move_thing:
        cpush   d0, d1, a0
        andi.w  #0xFF, d0
        lea     thing_location, a0
        move.b  d1, 0(a0, d0.w)
        moveq   #STATE_MOVED, d1
        bsr   set_state
        cpop    d0, d1, a0
        rts

| here: D1.b := the room the player is in.
here:   moveq   #0, d1
        move.b  thing_location + THING_PLAYER, d1
        rts

| door_here: Z = 1 when an exit of the player's room passes through thing D0.b.
door_here:
        cpush   d0, d1, a0
        bsr   here
        move.l  d0, -(a7)
        move.b  d1, d0
        lea     thing_exits, a0
        bsr.w   thing_field
        move.l  (a7)+, d0
        move.l  a0, d1
        beq   8f
1:      ctst.b  (a0)
        beq   8f
        cmp.b   2(a0), d0
        beq   9f
        addq.w  #5, a0
        bra   1b
8:      moveq   #1, d1                  | Z = 0
9:      cpop    d0, d1, a0
        rts

| root_of: D1.b := the room or THING_PLAYER that thing D0.b is in at the end of its chain of
| holders, or 0 when the chain is broken by a closed container or ends nowhere. A door is
| in the player's room when an exit there passes through it, a thing of several rooms when
| the player's room is one of them.
root_of:
        cpush   d0, d2, a0
        lea     thing_rooms, a0
        bsr     thing_field
        move.l  a0, d1
        beq     11f
        bsr     here
        move.b  d1, d2
        moveq   #0, d1
10:     ctst.b  (a0)
        beq     9f
        cmp.b   (a0)+, d2
        bne     10b
        move.b  d2, d1
        bra     9f
11:     bsr     is_door
        bne   1f
        moveq   #0, d1
        bsr   door_here
        bne   9f
        bsr   here
        bra   9f
1:      cmpi.b  #THING_PLAYER, d0
        bne   2f
        move.b  d0, d1
        bra   9f
2:      bsr.w   location_of
        ctst.b  d1
        beq   9f
        cmpi.b  #THING_PLAYER, d1
        beq   9f
        move.b  d1, d0
        bsr.w   is_room
        beq   9f
        bsr.w   is_surface
        beq   2b
        bsr.w   is_open
        beq   2b
        moveq   #0, d1                  | shut inside
9:      cpop    d0, d2, a0
        rts

| room_is_lit: Z = 1 when the player can see: the room is not dark, or a lit thing is in it
| or carried where its light is not shut in.
room_is_lit:
        cpush   d0, d1, d2
        bsr   here
        move.b  d1, d2
        move.b  d1, d0
        moveq   #PROP_DARK, d1
        bsr.w   has_property
        bne   8f
        moveq   #THING_COUNT - 1, d0
1:      cmpi.b  #THING_PLAYER, d0
        bls   7f
        bsr.w   is_lit
        bne   2f
        bsr   root_of
        cmp.b   d2, d1
        beq   8f
        cmpi.b  #THING_PLAYER, d1
        beq   8f
2:      subq.b  #1, d0
        bra   1b
7:      moveq   #1, d0                  | Z = 0: dark
        bra   9f
8:      moveq   #0, d0                  | Z = 1: lit
9:      cpop    d0, d1, d2
        rts

| in_scope: Z = 1 when the player can see and reach thing D0.b: carried, or in the room
| while it is lit, not shut in a closed container. The player is always in scope.
in_scope:
        cpush   d1, d2
        cmpi.b  #THING_PLAYER, d0
        beq   9f
        bsr   root_of
        cmpi.b  #THING_PLAYER, d1
        beq   9f
        move.b  d1, d2
        beq   8f
        bsr.w   here
        cmp.b   d1, d2
        bne   9f                      | Z = 0
        bsr   room_is_lit
        bra   9f
8:      moveq   #1, d1                  | Z = 0
9:      cpop    d1, d2
        rts

| carried: Z = 1 when thing D0.b is held by the player (directly or in what they hold).
carried:
        move.l  d1, -(a7)
        cmpi.b  #THING_PLAYER, d0
        beq   8f
        bsr.w   root_of
        cmpi.b  #THING_PLAYER, d1
        bra   9f
8:      moveq   #1, d1                  | the player does not carry themselves
9:      movem.l (a7)+, d1
        rts

| inside_of: Z = 1 when thing D0.b is thing D1.b or lies somewhere inside or on it.
inside_of:
        cpush   d0, d1, d2
        move.b  d1, d2
1:      cmp.b   d2, d0
        beq   9f
        bsr.w   location_of
        move.b  d1, d0
        beq   8f
        cmpi.b  #THING_PLAYER, d0
        beq   8f
        bsr.w   is_room
        bne   1b
8:      moveq   #1, d0                  | Z = 0
9:      cpop    d0, d1, d2
        rts

| check_conditions: Z = 1 when every condition of the list at A0 holds (kind, first,
| second; 0 ends it). An odd kind is a test, the even one after it its opposite.
check_conditions:
        cpush   d0, d1, d2, d3, a0, a1
1:      moveq   #0, d2
        move.b  (a0)+, d2
        beq   9f                      | all held: Z = 1
        moveq   #0, d0
        move.b  (a0)+, d0
        move.b  (a0)+, d3
        move.w  d2, d1
        addq.w  #1, d1
        lsr.w   #1, d1                  | the test: 1 open ... 11 seen
        subq.w  #1, d1
        add.w   d1, d1
        lea     condition_tests, a1
        move.w  0(a1, d1.w), d1
        jsr     0(a1, d1.w)             | Z = 1 when the test holds
        seq     d1
        btst    #0, d2
        bne   2f
        not.b   d1                      | the opposite
2:      ctst.b  d1
        bne   1b
        moveq   #1, d0                  | Z = 0
9:      cpop    d0, d1, d2, d3, a0, a1
        rts
condition_tests:
        .word   is_open - condition_tests, is_locked - condition_tests
        .word   is_lit - condition_tests, carried - condition_tests
        .word   test_here - condition_tests, test_at - condition_tests
        .word   is_visited - condition_tests, test_in - condition_tests
        .word   is_moved - condition_tests, test_flag - condition_tests
        .word   test_seen - condition_tests
test_here:
        bsr.w   root_of
        cmpi.b  #THING_PLAYER, d1
        beq   1f
        move.b  d1, d3
        bsr.w   here
        cmp.b   d3, d1
1:      rts
test_at:
        bsr.w   here
        cmp.b   d1, d0
        rts
test_in:
        bsr.w   location_of
        cmp.b   d1, d3
        rts
test_flag:
        lea     game_flags, a1
        move.b  0(a1, d0.w), d1
        eori.b  #CCR_Z, ccr
        rts
test_seen:
        move.l  d1, -(a7)
        moveq   #STATE_SEEN, d1
        bsr.w   has_state
        movem.l (a7)+, d1
        rts

| print_guarded: every text of the list at A0 (conditions, text; 0 ends it) whose
| conditions hold, each after a blank.
print_guarded:
        cpush   d1, a0, a1
        move.l  a0, d1
        beq   9f
        movea.l a0, a1
1:      moveq   #0, d1
        move.w  (a1)+, d1
        beq   9f
        movea.l d1, a0
        bsr.w   check_conditions
        bne   2f
        moveq   #' ', d1
        bsr.w   putc
        moveq   #0, d1
        move.w  (a1), d1
        movea.l d1, a0
        bsr.w   print_text
2:      addq.w  #2, a1
        bra   1b
9:      cpop    d1, a0, a1
        rts

| first_guarded: A0 := the text of the first entry of the list at A0 (conditions, text; 0
| ends it) whose conditions hold; Z = 1 when none does.
first_guarded:
        cpush   d1, a1
        movea.l a0, a1
1:      moveq   #0, d1
        move.w  (a1)+, d1
        beq   9f
        movea.l d1, a0
        bsr.w   check_conditions
        beq   2f
        addq.w  #2, a1
        bra   1b
2:      move.w  (a1), d1
        andi.l  #0xFFFF, d1
        movea.l d1, a0
        moveq   #1, d1                  | Z = 0: found
9:      cpop    d1, a1
        rts

| gather: the things directly in or on thing D0.b (or carried when D0.b is the player) that
| a list shows, into list_buffer; D1.w how many. Scenery, doors, the player and things the
| room's own text mentions while not yet moved (a `here` text) are left out, the latter
| unless D2.b is non-zero.
gather:
        cpush   d0, d3, d4, a0, a1
        move.b  d0, d3
        lea     list_buffer, a1
        moveq   #0, d4
        moveq   #THING_COUNT - 1, d0
1:      cmpi.b  #THING_PLAYER, d0
        bls   9f
        move.l  d1, -(a7)
        bsr.w   location_of
        cmp.b   d1, d3
        movem.l (a7)+, d1
        bne   2f
        bsr.w   is_scenery
        beq   2f
        bsr.w   is_door
        beq   2f
        ctst.b  d2
        bne   3f
        lea     thing_here, a0
        bsr.w   thing_field
        move.l  a0, -(a7)
        ctst.l  (a7)+
        beq   3f
        bsr.w   is_moved
        bne   2f
3:      move.b  d0, (a1)+
        addq.w  #1, d4
        move.l  d1, -(a7)
        moveq   #STATE_SEEN, d1
        bsr.w   set_state
        move.l  (a7)+, d1
2:      subq.b  #1, d0
        bra   1b
9:      move.w  d4, d1
        cpop    d0, d3, d4, a0, a1
        rts

| describe_contents: for thing D0.b, an open container or a surface with things in or on
| it, "In the X you see ..." or "On the X you see ..." after a blank; Z = 1 when it said so.
describe_contents:
        cpush   d0, d1, d2, a0, a1
        bsr.w   is_surface
        beq   1f
        bsr.w   is_container
        bne   8f
        bsr.w   is_open
        bne   8f
1:      moveq   #1, d2
        bsr   gather
        ctst.w  d1
        beq   8f
        move.l  d1, -(a7)
        moveq   #' ', d1
        bsr.w   putc
        move.l  (a7)+, d1
        lea     text_in_the, a0
        bsr.w   is_surface
        bne   2f
        lea     text_on_the, a0
2:      bsr.w   print_text
        bsr.w   print_name
        tell    text_you_see
        lea     list_buffer, a1
        bsr.w   print_list
        moveq   #'.', d1
        bsr.w   putc
        moveq   #0, d0                  | Z = 1
        bra   9f
8:      moveq   #1, d0
9:      cpop    d0, d1, d2, a0, a1
        rts

| contents_everywhere: describe_contents for every thing directly in D0.b (scenery too).
contents_everywhere:
        cpush   d0, d1, d3
        move.b  d0, d3
        moveq   #THING_COUNT - 1, d0
1:      cmpi.b  #THING_PLAYER, d0
        bls   9f
        bsr.w   location_of
        cmp.b   d1, d3
        bne   2f
        bsr   describe_contents
2:      subq.b  #1, d0
        bra   1b
9:      cpop    d0, d1, d3
        rts

| describe_room: the room's name and, when D0.b is non-zero, its description; then what is
| in it.
describe_room:
        cpush   d0, d1, d2, a0, a1
        bsr.w   room_is_lit
        beq   1f
        bsr.w   here
        move.b  d1, d0
        lea     thing_dark, a0
        bsr.w   thing_field
        move.l  a0, d1
        bne   11f
        lea     text_dark_room, a0
11:     bsr.w   print_text
        bsr.w   newline
        bra.w   9f
1:      move.b  d0, d2
        bsr.w   here
        move.b  d1, d0
        bsr.w   capital
        bsr.w   print_name
        bsr.w   newline
        ctst.b  d2
        beq   2f
        lea     thing_look, a0
        bsr.w   thing_field
        bsr.w   print_text
        lea     thing_also, a0
        bsr.w   thing_field
        bsr.w   print_guarded
| Things with a text of their own that have not been moved, each in its sentence.
2:      moveq   #THING_COUNT - 1, d2
3:      cmpi.b  #THING_PLAYER, d2
        bls   5f
        exg     d0, d2
        bsr.w   location_of
        exg     d0, d2
        cmp.b   d1, d0
        bne   4f
        exg     d0, d2
        lea     thing_here, a0
        bsr.w   thing_field
        move.l  a0, d1
        beq   6f
        bsr.w   is_moved
        beq   6f
        moveq   #' ', d1
        bsr.w   putc
        bsr.w   print_text
        moveq   #STATE_SEEN, d1
        bsr.w   set_state
6:      exg     d0, d2
4:      subq.b  #1, d2
        bra   3b
5:      moveq   #0, d2
        bsr.w   gather
        ctst.w  d1
        beq   7f
        tell    text_you_can_see
        lea     list_buffer, a1
        bsr.w   print_list
        tell    text_here_end
7:      bsr   contents_everywhere
        bsr.w   newline
9:      cpop    d0, d1, d2, a0, a1
        rts

| describe_thing: what EXAMINE says of thing D0.b.
describe_thing:
        cpush   d1, a0
        moveq   #STATE_SEEN, d1
        bsr.w   set_state
        lea     thing_look, a0
        bsr.w   thing_field
        move.l  a0, d1
        bne   1f
        tell    text_nothing_special
        bsr.w   print_the
        moveq   #'.', d1
        bsr.w   putc
        bra   2f
1:      bsr.w   print_text
2:      lea     thing_also, a0
        bsr.w   thing_field
        bsr.w   print_guarded
        bsr.w   is_openable
        bne   4f
        bsr.w   is_door
        beq   3f                      | a door's text says how it stands
        moveq   #' ', d1
        bsr.w   putc
        bsr.w   print_the_is
        lea     text_open_end, a0
        bsr.w   is_open
        beq   5f
        lea     text_closed_end, a0
5:      bsr.w   print_text
3:
4:      bsr.w   describe_contents
        bsr.w   newline
        cpop    d1, a0
        rts

| update_picture: the room's picture, the first of its list whose conditions hold; it
| replaces the picture shown when it is another.
update_picture:
        cpush   d0, d1, d2, a0
        bsr.w   here
        move.b  d1, d0
        lea     thing_pictures, a0
        bsr.w   thing_field
        move.l  a0, d1
        beq   9f
1:      move.b  (a0)+, d0
        cmpi.b  #0xFF, d0
        beq   9f
        moveq   #0, d1
        move.b  (a0)+, d1
        lsl.w   #8, d1
        move.b  (a0)+, d1
        move.l  a0, -(a7)
        movea.l d1, a0
        bsr.w   check_conditions
        movea.l (a7)+, a0
        bne   1b
        bsr   show_picture
9:      cpop    d0, d1, d2, a0
        rts

| show_picture: picture D0.b in the area, opened to its own height, unless it is shown.
show_picture:
        cpush   d1, d2
        cmp.b   picture_shown, d0
        beq   9f
        move.b  d0, picture_shown
        moveq   #PICTURE_SHOW, d2
        moveq   #1, d1
        picture_service
        moveq   #PICTURE_OPEN, d2
        picture_service
9:      cpop    d1, d2
        rts
