| Objects: what the player can reach, light, and what lies about.

        .equ    ALL, 0xFF               | "all" as the object of a command

| accessible: Z = 1 when the player can see or reach object D0.b: carried, scenery of this
| room, or in this room and not inside a closed container or hidden (the chain of
| find_rooted_object); nothing but what is carried when the room is dark.
accessible:
        cpush   d0, d1, d2, a0
        andi.w  #0xFF, d0
        move.w  d0, d2
        object_address
        move.b  O_WHERE(a0), d1
        cmpi.b  #CARRIED, d1
        beq.s   8f
        cmpi.b  #SCENERY, d1
        bne.s   1f
        bsr     room_is_lit
        bne.s   9f
        lea     scenery_rooms, a0
        add.w   d2, d2
        move.w  0(a0, d2.w), d2
        moveq   #0, d1
        move.b  room, d1
        btst    d1, d2
        bne.s   8f
        bra.s   9f
1:      cmp.b   room, d1
        bne.s   9f
        bsr     room_is_lit
        bne.s   9f
        move.w  d2, d0
        find_rooted_object              | the highest record not above D0 whose chain passes
        bne.s   9f
        cmp.w   d2, d0
        bne.s   9f
8:      cpop    d0, d1, d2, a0
        set_true
        crts
9:      cpop    d0, d1, d2, a0
        set_false
        crts

| room_is_lit: Z = 1 unless this is the cave without a burning light carried or put down in it.
room_is_lit:
        cmpi.b  #ROOM_CAVE, room
        beq.s   1f
        return_true
1:      cpush   d0, d2, d4, a0
        moveq   #0, d4                  | search down to record 1
        move.w  #OBJ_COUNT - 1, d2
2:      find_marked_object
        bcc.s   9f
        move.w  d2, d0
        object_address
        cmpi.b  #CARRIED, O_WHERE(a0)
        beq.s   8f
        cmpi.b  #ROOM_CAVE, O_WHERE(a0)
        beq.s   8f
        subq.w  #1, d2
        bne.s   2b
9:      cpop    d0, d2, d4, a0
        return_false
8:      cpop    d0, d2, d4, a0
        return_true

| list_objects: a line for each thing the player can see here that is not part of the scene.
list_objects:
        cpush   d0, d2, d3, d4, d5, a0
        moveq   #1, d0
        object_address
        moveq   #1, d3
        moveq   #OBJ_COUNT, d4
        moveq   #0, d5                  | match byte 0, the place
        moveq   #0, d2
        move.b  room, d2
1:      find_object_by_key
        bcc.s   9f
        move.w  d3, d0
        subq.w  #1, d0                  | D3 is left at the record after the one found
        bsr.s   list_one
        bra.s   1b
9:      cpop    d0, d2, d3, d4, d5, a0
        rts

| list_one: the line for object D0.w.
list_one:
        cpush   d0, d1, a0
        ccall   CALL_accessible
        bne.s   9f
        object_address
        move.w  O_PARENT(a0), d1
        bne.s   3f
        btst    #7, O_FLAGS(a0)         | F_MOVED: no longer where its listing says
        bne.s   2f
        moveq   #0, d1
        move.b  O_LISTING(a0), d1
        beq.s   2f
        move.w  d1, d0
        bsr     message
        bra.s   8f
2:      cmpi.b  #PORTABLE, O_CLASS(a0)
        bne.s   9f
        move.w  d0, d1
        move.w  #MSG_IS_HERE, d0
        bsr     message
        move.w  d1, d0
        ccall   CALL_print_name
        bsr     resume_message
        bra.s   8f
3:      bsr.s   inside_line
        bra.s   9f
8:      ccall   CALL_newline
9:      cpop    d0, d1, a0
        rts

| inside_line: "Inside the wooden chest you can see the box of matches.", for object D0.w in
| container D1.w.
inside_line:
        cpush   d0, d1
        exg     d0, d1
        move.w  d1, -(a7)
        move.w  d0, d1
        move.w  #MSG_INSIDE, d0
        bsr     message
        move.w  d1, d0
        ccall   CALL_print_name
        bsr     resume_message
        move.w  (a7)+, d0
        ccall   CALL_print_name
        bsr     resume_message
        ccall   CALL_newline
        cpop    d0, d1
        rts

| list_contents: a line for each thing inside container D0.w, or that it is empty.
list_contents:
        cpush   d0, d1, d2, d3, a0
        move.w  d0, d2
        moveq   #0, d3                  | lines printed
        moveq   #OBJ_COUNT - 1, d0
1:      object_address
        cmp.w   O_PARENT(a0), d2
        bne.s   2f
        move.w  d2, d1
        bsr.s   inside_line
        addq.w  #1, d3
2:      subq.w  #1, d0
        bne.s   1b
        ctst.w  d3
        bne.s   9f
        move.w  d2, d0
        move.w  #MSG_EMPTY, d1
        bsr.s   say_about
9:      cpop    d0, d1, d2, d3, a0
        rts

| say_about: message D1.w with the name of object D0.b at its pause, and a line end.
say_about:
        cpush   d0, d1
        exg     d0, d1
        bsr     message
        move.w  d1, d0
        ccall   CALL_print_name
        bsr     resume_message
        ccall   CALL_newline
        cpop    d0, d1
        rts

| carried: Z = 1 when object D0.b is carried.
carried:
        cpush   d0, a0
        andi.w  #0xFF, d0
        object_address
        cmpi.b  #CARRIED, O_WHERE(a0)
        cpop    d0, a0
        rts

| object_record: A0 := the record of object D0.b.
object_record:
        move.w  d0, -(a7)
        andi.w  #0xFF, d0
        object_address
        move.w  (a7)+, d0
        rts

| move_object: object D0.b goes to place D1.b, out of any container, no longer where it was.
move_object:
        move.l  a0, -(a7)
        bsr.s   object_record
        move.b  d1, O_WHERE(a0)
        clr.b   O_LINK(a0)
        clr.w   O_PARENT(a0)
        bset    #7, O_FLAGS(a0)
        movea.l (a7)+, a0
        rts

| inventory: what the player carries, in one sentence.
inventory:
        cpush   d0, d1, d2, d3, d4, d5, d6, a0
        moveq   #0, d6                  | things listed
        moveq   #1, d0
        object_address
        moveq   #1, d3
        moveq   #OBJ_COUNT, d4
        moveq   #0, d5
        moveq   #CARRIED, d2
1:      find_object_by_key
        bcc.s   3f
        ctst.w  d6
        bne.s   2f
        say     MSG_CARRYING
        bra.s   4f
2:      moveq   #',', d1
        bsr     putc
4:      move.w  d3, d0
        subq.w  #1, d0
        ccall   CALL_print_name
        addq.w  #1, d6
        bra.s   1b
3:      ctst.w  d6
        bne.s   5f
        say     MSG_EMPTY_HANDED
        bra.s   6f
5:      moveq   #'.', d1
        bsr     putc
6:      ccall   CALL_newline
        cpop    d0, d1, d2, d3, d4, d5, d6, a0
        rts
