| Arithmetic, logic and shifts, with the encodings the 68000 gives to others.
        .include "cases.inc"

        case addq_w_8
        addq.w  #8,d0
        quit
        case subq_l_1_from_0
        subq.l  #1,d0
        quit
        case addq_b_to_address_register
        .word   0x5208                  | addq.b #1,a0
        quit
        case add_b_low_byte_only
        add.b   d1,d0
        quit
        case add_l_doubles_itself
        add.l   d0,d0
        quit
        case add_w_to_memory
        add.w   d0,(a0)
        quit
        case cmp_w_equal_clears_x
        cmp.w   d0,d1
        quit
        case suba_w_sign_extends
        suba.w  #1,a0
        quit
        case cmpa_w_compares_32_bits
        cmpa.w  #-1,a0
        quit
        case cmpa_w_sign_extends_source
        cmpa.w  #-1,a0
        quit
        case adda_l
        adda.l  d0,a0
        quit
        case and_l_negative
        and.l   d1,d0
        quit
        case or_w_memory_destination
        or.w    d0,(a0)
        quit
        case eor_b
        eor.b   d1,d0
        quit
        case exg_data
        exg     d0,d1
        quit
        case exg_address
        exg     a0,a1
        quit
        case exg_data_address
        exg     d0,a1
        quit
        case sbcd_is_or
        .word   0x8300                  | sbcd d0,d1: or.b d1 into d0
        quit
        case sbcd_predecrement_is_or_into_address_register
        .word   0x8349                  | or.w d1 into the low word of a1
        quit
        case divu_is_or_of_6_bytes
        .word   0x82C0                  | or of 6 bytes, d0 into the 6 bytes ending at d1
        quit
        case subx_is_sub
        .word   0x9300                  | subx.b d0,d1 runs as sub.b d1 from d0
        quit
        case addx_is_add_to_address_register
        .word   0xD348                  | add.w d1 to the low word of a0
        quit
        case cmpm_is_eor
        .word   0xB348                  | eor.w d1 into the low word of a0
        quit
        case abcd_is_exg_data
        .word   0xC300                  | exg d1,d0
        quit
        case abcd_predecrement_is_exg_address
        .word   0xC308                  | exg a1,a0
        quit
        case mulu_is_and_of_6_bytes
        .word   0xC2C0                  | and of 6 bytes, d0 into the 6 bytes ending at d1
        quit
        case lsr_b_1
        lsr.b   #1,d0
        quit
        case asr_w_1
        asr.w   #1,d0
        quit
        case rol_b_1
        rol.b   #1,d0
        quit
        case ror_w_1
        ror.w   #1,d0
        quit
        case roxr_l_is_ror
        roxr.l  #1,d0
        quit
        case roxl_w_register_is_lsl
        roxl.w  #1,d0
        quit
        case lsl_w_count_64_clears_c_only
        lsl.w   d1,d0
        quit
        case lsr_l_count_40
        lsr.l   d1,d0
        quit
        case lsl_l_by_itself
        lsl.l   d0,d0
        quit
        case asr_b_8
        asr.b   #8,d0
        quit
        case lsl_b_8_last_bit_out
        lsl.b   #8,d0
        quit
        case rol_w_16
        rol.w   d1,d0
        quit
        case asl_memory
        asl.w   (a0)
        quit
        case roxl_memory_rotates
        roxl.w  (a0)
        quit
        case lsr_memory
        lsr.w   (a0)
        quit
        case shift_long_with_size_3
        .word   0xEBC8                  | lsl.l #5,d0 in the 0xE8-0xEF group's size 3 form
        quit
