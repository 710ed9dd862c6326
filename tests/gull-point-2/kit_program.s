| The kit's compact forms run as the 68000 forms they stand for: each result lands in the
| block at 0x0044, which the test reads from the memory image at the quit.
        .include "ruvo.inc"
        .text
        .globl  start
start:  bra.w   main
results:                                | 0x0044
tst_zero:       .byte   0               | ctst.b of 0: Z
tst_negative:   .byte   0               | ctst.l of -1: N
tst_memory:     .byte   0               | ctst.w of a word in memory that is 0x8000: N
popped:         .byte   0               | cpush / cpop keep a register
called:         .byte   0               | ccall through the table
common_number:  .byte   0               | ccall below the threshold reaches the common routine
jumped:         .byte   0               | cjmp goes there without a return address
returned:       .byte   0               | cbsr and crts
loaded:         .word   0               | cstore.w / cload.w
        .even
        call_table_begin
        call_entry add_one
        call_entry land_here
        call_table_end

main:   init_tables 0, common, CALL_LOWEST
        moveq   #0, d0
        ctst.b  d0
        seq     tst_zero
        moveq   #-1, d1
        ctst.l  d1
        smi     tst_negative
        ctst.w  minus_zero
        smi     tst_memory
        moveq   #5, d2
        cpush   d2, a3
        moveq   #0, d2
        cpop    d2, a3
        move.b  d2, popped
        moveq   #1, d3
        ccall   CALL_add_one
        move.b  d3, called
        ccall   7
        cbsr    set_returned
        lea     store_area + 4, a1
        move.w  #0x1234, d4
        cstore.w a1, d4
        moveq   #0, d4
        cload.w a1, d4
        move.w  d4, loaded
        cjmp    CALL_land_here
        quit_game                       | never reached

land_here:
        move.b  #1, jumped
        quit_game

add_one:
        addq.b  #1, d3
        crts

set_returned:
        move.b  #1, returned
        crts

common:                                 | the number is in the opcode before the return address
        movea.l (a7), a0
        move.w  -2(a0), d0
        andi.w  #0x7FF, d0
        move.b  d0, common_number
        crts

minus_zero:     .word   0x8000
store_area:     .space  4
