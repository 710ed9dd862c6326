| Operand addressing: every mode, the A7 byte rule, wrap-around, registers as memory.
        .include "cases.inc"

        case move_b_to_predec_a7
        move.b  d0,-(a7)
        quit
        case move_b_from_postinc_a7
        move.b  (a7)+,d0
        quit
        case move_l_postinc_to_postinc
        move.l  (a0)+,(a0)+
        quit
        case predec_wraps
        move.w  -(a1),d0
        quit
        case d16_negative_wraps
        move.b  -0x20(a0),d0
        quit
        case abs_w_word_at_ffff
        .word   0x3238, 0xFFFF          | move.w 0xFFFF.w,d1
        quit
        case abs_l_high_word_ignored
        .word   0x2039, 0x1234, 0x2000  | move.l 0x12342000,d0
        quit
        case long_at_odd_address
        move.l  0x1001,d0
        quit
        case index_data_low_word
        move.b  2(a0,d1.w),d0
        quit
        case index_address_long_negative
        move.b  -2(a0,a1.l),d0
        quit
        case pc_relative
        move.w  word_1234(pc),d0
        quit
word_1234: .word 0x1234
        case pc_indexed
        move.w  table(pc,d1.w),d0
        quit
table:  .word   0x1111, 0x2222, 0x3333
        case move_l_to_address_0_is_d0
        .word   0x21FC, 0x1122, 0x3344, 0x0000  | move.l #0x11223344,0.w
        quit
        case move_b_to_address_7_is_d1_low
        .word   0x11FC, 0x00AB, 0x0007          | move.b #0xAB,7.w
        quit
        case write_to_immediate_changes_code
        .word   0x3200                          | move.w d0,d1 (marker)
        .word   0x31C0                          | move.w d0,<abs.W follows>
        .word   0x0000                          | patched below by the test
        quit
        case lea_abs_w_8000
        .word   0x41F8, 0x8000          | lea 0x8000.w,a0
        quit
        case lea_negative_d16
        lea     -4(a0),a0
        quit
        case lea_keeps_high_word
        lea     (a0),a1
        quit
        case lea_d16_clears_high_word
        lea     8(a0),a1
        quit
        case dubious_moth_after_source_words
        .word   0x3BFC, 0x1234          | move.w #0x1234,<mode 7 register 5>
        quit
