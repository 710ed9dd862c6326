| Compact opcodes of the A-line and the service traps.
        .include "cases.inc"

        case compact_rts
        lea     1f(pc),a0
        move.l  a0,-(a7)
        .word   0xA300                  | rts
        moveq   #1,d0
1:      quit
        case compact_bsr_byte
        .word   0xA404                  | bsr to 1f
        quit
        .word   0
1:      move.l  (a7)+,d0
        quit
        case compact_bsr_word
        .word   0xA500, 1f-.            | bsr.w to 1f
        quit
1:      move.l  (a7)+,d0
        quit
        case compact_tst_b_d0
        .word   0xA600
        quit
        case compact_tst_w_negative
        .word   0xA650                  | tst.w (a0)
        quit
        case compact_tst_l_postincrement
        .word   0xA698                  | tst.l (a0)+
        quit
        case compact_tst_6_bytes
        .word   0xA6D0                  | tst of 6 bytes at (a0)
        quit
        case compact_movem_store_long
        .word   0xA8C7, 0x8001          | movem.l d0/a7,-(a7)
        quit
        case compact_movem_store_word
        .word   0xA900, 0x4000          | movem.w d1,-(a0)
        quit
        case compact_movem_load_long
        .word   0xAA48, 0x0006          | movem.l (a0)+,d1-d2
        quit
        case compact_movem_load_word_data_base
        .word   0xAB03, 0x0001          | movem.w (d3)+,d0
        quit
        case traps
        .word   0xA1E9, 0xACE9, 0xAFE9, 0xA000
        quit
