| The map: rooms, their texts, names and exits. Tables are indexed by room number (0 unused).

room_long:
        .byte   0, MSG_BEACH_LONG, MSG_JETTY_LONG, MSG_PATH_LONG, MSG_HUT_LONG, MSG_CAVE_LONG
        .byte   MSG_DOORWAY_LONG, MSG_GARDEN_LONG, MSG_HALL_LONG, MSG_LAMPROOM_LONG
room_short:
        .byte   0, MSG_BEACH_SHORT, MSG_JETTY_SHORT, MSG_PATH_SHORT, MSG_HUT_SHORT
        .byte   MSG_CAVE_SHORT, MSG_DOORWAY_SHORT, MSG_GARDEN_SHORT, MSG_HALL_SHORT
        .byte   MSG_LAMPROOM_SHORT
room_outdoors:
        .byte   0, 1, 1, 1, 0, 0, 1, 1, 0, 0

| Names for the status line, one string per room from room 0 (skip_strings finds them).
room_names:
        .asciz  ""
        .asciz  "Beach"
        .asciz  "Jetty"
        .asciz  "Cliff path"
        .asciz  "Fisherman's hut"
        .asciz  "Sea cave"
        .asciz  "Foot of the lighthouse"
        .asciz  "Keeper's garden"
        .asciz  "Lighthouse hall"
        .asciz  "Lamp room"

| Exits: north, south, east, west, up, down (the order of the DIRECTIONS section). 0 is no
| way; EXIT_DOOR is the blue door, passable when open, to the hall or back out of it.
        .equ    EXIT_DOOR, 0xFE
exits:
        .byte   0, 0, 0, 0, 0, 0
        .byte   ROOM_PATH, 0, ROOM_JETTY, 0, 0, 0                       | beach
        .byte   0, 0, 0, ROOM_BEACH, 0, 0                               | jetty
        .byte   ROOM_DOORWAY, ROOM_BEACH, ROOM_CAVE, ROOM_HUT, 0, 0     | cliff path
        .byte   0, 0, ROOM_PATH, 0, 0, 0                                | hut
        .byte   0, 0, 0, ROOM_PATH, 0, 0                                | cave
        .byte   EXIT_DOOR, ROOM_PATH, ROOM_GARDEN, 0, 0, 0              | foot of the lighthouse
        .byte   0, 0, 0, ROOM_DOORWAY, 0, 0                             | garden
        .byte   0, EXIT_DOOR, 0, 0, ROOM_LAMPROOM, 0                    | hall
        .byte   0, 0, 0, 0, 0, ROOM_HALL                                | lamp room

| Which object each word of the NOUNS section names, in the section's order.
noun_objects:
        .byte   OBJ_LANTERN, OBJ_LANTERN, OBJ_LAMP, OBJ_RED_KEY, OBJ_BLUE_KEY, OBJ_CHEST
        .byte   OBJ_MATCHES, OBJ_MATCHES, OBJ_CAN, OBJ_CAN, OBJ_LOG, OBJ_LOG, OBJ_FLOWERS
        .byte   OBJ_BOAT, OBJ_DOOR, OBJ_SHELL, OBJ_LIGHTHOUSE, OBJ_SEA, OBJ_SKY, OBJ_CLIFF
        .byte   OBJ_BEACH, OBJ_PATH, OBJ_JETTY, OBJ_POST, OBJ_GRASS, OBJ_HUT, OBJ_CAVE, OBJ_NETS
        .byte   OBJ_STOVE, OBJ_WINDOW, OBJ_POOLS, OBJ_WALL, OBJ_GARDEN, OBJ_CABBAGES, OBJ_HALL
        .byte   OBJ_TABLE, OBJ_CHAIR, OBJ_BAROMETER, OBJ_STAIR, OBJ_GLASS, OBJ_SHIP
        .if     . - noun_objects != SEC_NOUNS_WORDS
        .error  "noun_objects needs one object per word of the NOUNS section"
        .endif

| The rooms where each object placed at SCENERY is seen: bit n for room n, one word per object
| from record 0 (0 for the others).
        .macro  rooms list:vararg
        .set    room_mask, 0
        .irp    r, \list
        .set    room_mask, room_mask + (1 << \r)
        .endr
        .word   room_mask
        .endm
        .even
scenery_rooms:
        .word   0, 0, 0, 0, 0, 0, 0, 0, 0, 0                            | records 0-9
        rooms   ROOM_DOORWAY, ROOM_HALL                                 | the blue door
        .word   0, 0
| the lighthouse, the tower in the hall and the lamp room
        rooms   ROOM_BEACH, ROOM_PATH, ROOM_DOORWAY, ROOM_GARDEN, ROOM_HALL, ROOM_LAMPROOM
        rooms   ROOM_BEACH, ROOM_JETTY, ROOM_LAMPROOM                   | sea
        rooms   ROOM_BEACH, ROOM_JETTY, ROOM_PATH, ROOM_DOORWAY, ROOM_GARDEN    | sky
        rooms   ROOM_BEACH, ROOM_PATH, ROOM_CAVE                        | cliff
        rooms   ROOM_BEACH, ROOM_JETTY, ROOM_PATH                       | beach
        rooms   ROOM_BEACH, ROOM_PATH, ROOM_HUT, ROOM_DOORWAY           | path
        rooms   ROOM_BEACH, ROOM_JETTY                                  | jetty
        rooms   ROOM_JETTY                                              | post
        rooms   ROOM_PATH                                               | grass
        rooms   ROOM_PATH, ROOM_HUT                                     | hut
        rooms   ROOM_PATH, ROOM_CAVE                                    | cave
        rooms   ROOM_HUT                                                | nets
        rooms   ROOM_HUT                                                | stove
        rooms   ROOM_HUT                                                | window
        rooms   ROOM_CAVE                                               | pools
        rooms   ROOM_DOORWAY, ROOM_GARDEN                               | wall
        rooms   ROOM_DOORWAY, ROOM_GARDEN                               | garden
        rooms   ROOM_GARDEN                                             | cabbages
        rooms   ROOM_HALL                                               | hall
        rooms   ROOM_HALL                                               | table
        rooms   ROOM_HALL                                               | chair
        rooms   ROOM_HALL                                               | barometer
        rooms   ROOM_HALL, ROOM_LAMPROOM                                | stair
        rooms   ROOM_LAMPROOM                                           | glass
        rooms   ROOM_LAMPROOM                                           | ship
        .if     . - scenery_rooms != 2 * OBJ_COUNT
        .error  "scenery_rooms needs one word per object record"
        .endif

| The attribute strings of the NOUNS section, for match_words (A0.w).
noun_attributes:
        DICT_ATTRIBUTE_STRINGS
        .even
