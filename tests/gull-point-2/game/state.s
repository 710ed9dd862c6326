| The game's state: everything a saved game holds, in one stretch of the image. It starts as
| the game starts; restart_game brings these bytes back as they were loaded.

| Rooms (also their picture numbers).
        .equ    ROOM_BEACH, 1
        .equ    ROOM_JETTY, 2
        .equ    ROOM_PATH, 3
        .equ    ROOM_HUT, 4
        .equ    ROOM_CAVE, 5
        .equ    ROOM_DOORWAY, 6
        .equ    ROOM_GARDEN, 7
        .equ    ROOM_HALL, 8
        .equ    ROOM_LAMPROOM, 9
        .equ    ROOM_COUNT, 10
        .equ    PICTURE_SHIP, 10        | the end
        .equ    PICTURE_BANNER, 11      | the title at a scene's height, for TITLE
        .equ    PICTURE_CAVE_DARK, 12   | the cave without a light
        .equ    NO_PICTURE, 0xFF

| Where an object is (byte 0 of its record): a room, or one of these.
        .equ    NOWHERE, 0
        .equ    CARRIED, 0x20
        .equ    SCENERY, 0x3E           | in the rooms of its scenery_rooms mask

| Object records (14 bytes; the host's object services read bytes 0, 1, 5, 6, 8 and 12).
        .equ    O_WHERE, 0              | room, CARRIED, NOWHERE or SCENERY
        .equ    O_CLASS, 1              | PORTABLE or FIXED
        .equ    O_NAME, 2               | message: its name without an article
        .equ    O_EXAMINE, 3            | message: what EXAMINE says
        .equ    O_LISTING, 4            | message: how it lies in its first place, or 0
        .equ    O_HIDDEN, 5             | bit 0: hidden until found
        .equ    O_LINK, 6               | LINK_IN: inside its parent; LINK_SHUT: and it is closed
        .equ    O_FLAGS, 7              | F_...
        .equ    O_PARENT, 8             | word: the container it is in
        .equ    O_KEY, 10               | the object that unlocks it
        .equ    O_MARKS, 12             | word: MARK_LIT when it burns
        .equ    LINK_IN, 0x01
        .equ    LINK_SHUT, 0x05         | bit 2 is one of those (0xCC) that end a chain
        .equ    PORTABLE, 1
        .equ    FIXED, 0
        .equ    F_LOCKED, 0x01
        .equ    F_OPEN, 0x02
        .equ    F_OPENABLE, 0x04
        .equ    F_CONTAINER, 0x08
        .equ    F_FILLED, 0x10
        .equ    F_MOVED, 0x80           | has left its first place
        .equ    MARK_LIT, 0x0001

        .macro  object where, class, name, examine, listing, hidden, link, flags, parent, key
        .byte   \where, \class, \name, \examine, \listing, \hidden, \link, \flags
        .word   \parent
        .byte   \key, 0
        .word   0
        .endm
| scenery THING: the fixed object OBJ_THING, named MSG_N_THING, described by MSG_X_THING.
        .macro  scenery thing
        object  SCENERY, FIXED, MSG_N_\thing, MSG_X_\thing, 0, 0, 0, 0, 0, 0
        .endm

        .equ    OBJ_LANTERN, 1
        .equ    OBJ_RED_KEY, 2
        .equ    OBJ_BLUE_KEY, 3
        .equ    OBJ_CHEST, 4
        .equ    OBJ_MATCHES, 5
        .equ    OBJ_CAN, 6
        .equ    OBJ_LOG, 7
        .equ    OBJ_FLOWERS, 8
        .equ    OBJ_BOAT, 9
        .equ    OBJ_DOOR, 10
        .equ    OBJ_LAMP, 11
        .equ    OBJ_SHELL, 12
        .equ    OBJ_LIGHTHOUSE, 13
| The scenery: fixed things that the descriptions name, there to be looked at.
        .equ    OBJ_SEA, 14
        .equ    OBJ_SKY, 15
        .equ    OBJ_CLIFF, 16
        .equ    OBJ_BEACH, 17
        .equ    OBJ_PATH, 18
        .equ    OBJ_JETTY, 19
        .equ    OBJ_POST, 20
        .equ    OBJ_GRASS, 21
        .equ    OBJ_HUT, 22
        .equ    OBJ_CAVE, 23
        .equ    OBJ_NETS, 24
        .equ    OBJ_STOVE, 25
        .equ    OBJ_WINDOW, 26
        .equ    OBJ_POOLS, 27
        .equ    OBJ_WALL, 28
        .equ    OBJ_GARDEN, 29
        .equ    OBJ_CABBAGES, 30
        .equ    OBJ_HALL, 31
        .equ    OBJ_TABLE, 32
        .equ    OBJ_CHAIR, 33
        .equ    OBJ_BAROMETER, 34
        .equ    OBJ_STAIR, 35
        .equ    OBJ_GLASS, 36
        .equ    OBJ_SHIP, 37
        .equ    OBJ_COUNT, 38           | records 0 to 37; record 0 is never an object

| Points, one bit each in `scored`.
        .equ    SC_LANTERN, 0
        .equ    SC_RED_KEY, 1
        .equ    SC_CHEST, 2
        .equ    SC_LIT, 3
        .equ    SC_BLUE_KEY, 4
        .equ    SC_DOOR, 5
        .equ    SC_LOG, 6
        .equ    SC_FILL, 7
        .equ    SC_LAMP, 8

| The supply ship's approach: the move at which she is on the reef unless the lamp is lit.
        .equ    SHIP_ON_REEF, 150
        .equ    GAME_WON, 1
        .equ    GAME_LOST, 2

| Descriptions.
        .equ    DESCRIBE_NORMAL, 0
        .equ    DESCRIBE_BRIEF, 1
        .equ    DESCRIBE_VERBOSE, 2

| The picture area as the game last set it.
        .equ    AREA_OPEN, 0
        .equ    AREA_HALF, 1
        .equ    AREA_CLOSED, 2

        .even
state_start:
signature:      .ascii  "GPL1"          | tells a saved game of Gull Point from other files
room:           .byte   ROOM_BEACH
describe_mode:  .byte   DESCRIBE_NORMAL
moves:          .word   0
score:          .word   0
scored:         .word   0
it_object:      .byte   0
area:           .byte   AREA_OPEN
visited:        .space  ROOM_COUNT
game_won:       .byte   0               | GAME_WON or GAME_LOST when the story ends
move_counts:    .byte   0
        .even
object_table:
        object  0, 0, 0, 0, 0, 0, 0, 0, 0, 0
        object  ROOM_JETTY, PORTABLE, MSG_N_LANTERN, MSG_X_LANTERN, MSG_L_LANTERN, 0, 0, 0, 0, 0
        object  ROOM_GARDEN, PORTABLE, MSG_N_RED_KEY, MSG_X_RED_KEY, MSG_L_RED_KEY, 1, 0, 0, 0, 0
        object  ROOM_CAVE, PORTABLE, MSG_N_BLUE_KEY, MSG_X_BLUE_KEY, MSG_L_BLUE_KEY, 0, 0, 0, 0, 0
        object  ROOM_HUT, FIXED, MSG_N_CHEST, MSG_X_CHEST, 0, 0, 0, F_LOCKED + F_OPENABLE + F_CONTAINER, 0, OBJ_RED_KEY
        object  ROOM_HUT, PORTABLE, MSG_N_MATCHES, MSG_X_MATCHES, MSG_L_MATCHES, 0, LINK_SHUT, 0, OBJ_CHEST, 0
        object  ROOM_CAVE, PORTABLE, MSG_N_CAN, MSG_X_CAN, MSG_L_CAN, 0, 0, 0, 0, 0
        object  ROOM_HALL, PORTABLE, MSG_N_LOG, MSG_X_LOG, MSG_L_LOG, 0, 0, 0, 0, 0
        object  ROOM_GARDEN, FIXED, MSG_N_FLOWERS, MSG_X_FLOWERS, 0, 0, 0, 0, 0, 0
        object  ROOM_JETTY, FIXED, MSG_N_BOAT, MSG_X_BOAT, 0, 0, 0, 0, 0, 0
        object  SCENERY, FIXED, MSG_N_DOOR, MSG_X_DOOR, 0, 0, 0, F_LOCKED + F_OPENABLE, 0, OBJ_BLUE_KEY
        object  ROOM_LAMPROOM, FIXED, MSG_N_LAMP, MSG_X_LAMP, 0, 0, 0, 0, 0, 0
        object  ROOM_BEACH, PORTABLE, MSG_N_SHELL, MSG_X_SHELL, MSG_L_SHELL, 0, 0, 0, 0, 0
        object  SCENERY, FIXED, MSG_N_LIGHTHOUSE, MSG_X_LIGHTHOUSE, 0, 0, 0, 0, 0, 0
        scenery SEA
        scenery SKY
        scenery CLIFF
        scenery BEACH
        scenery PATH
        scenery JETTY
        scenery POST
        scenery GRASS
        scenery HUT
        scenery CAVE
        scenery NETS
        scenery STOVE
        scenery WINDOW
        scenery POOLS
        scenery WALL
        scenery GARDEN
        scenery CABBAGES
        scenery HALL
        scenery TABLE
        scenery CHAIR
        scenery BAROMETER
        scenery STAIR
        scenery GLASS
        scenery SHIP
state_end:
        .equ    STATE_LENGTH, state_end - state_start

| Not part of a saved game: the picture in the area (a restore shows its room's again).
picture_shown:  .byte   NO_PICTURE
        .even
