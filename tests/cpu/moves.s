| Moves, immediates and the line-4 miscellany, with the encodings the 68000 gives to others.
        .include "cases.inc"

        case move_w_zero
        move.w  #0,d0
        quit
        case move_b_negative_to_memory
        move.b  #0x80,(a0)
        quit
        case movea_w_sign_extends
        movea.w #0x8000,a1
        quit
        case movea_b_register
        .word   0x1240                  | movea.b d0,a1
        quit
        case movea_b_memory
        .word   0x1250                  | movea.b (a0),a1
        quit
        case cmpi_w
        cmpi.w  #5,d0
        quit
        case andi_ccr
        andi.b  #0xFB,ccr
        quit
        case ori_ccr_then_clr
        ori.b   #0x10,ccr
        clr.w   d0
        quit
        case eori_b
        eori.b  #0xFF,d0
        quit
        case addi_l_carry
        addi.l  #1,d0
        quit
        case subi_w_borrow
        subi.w  #1,d0
        quit
        case ori_to_sr_is_word_ori_on_immediate
        .word   0x007C, 0x00F0          | ori #0x00F0,<the next word>
patched: .word  0x000F
        move.w  patched(pc),d0
        quit
        case btst_9_register
        btst    #9,d0
        quit
        case btst_9_memory
        btst    #9,(a0)
        quit
        case bset_3
        bset    #3,d1
        quit
        case bchg_dynamic_register_mod_32
        bchg    d2,d0
        quit
        case bclr_dynamic_memory_mod_8
        bclr    d2,(a0)
        quit
        case movep_is_bset_on_address_register
        .word   0x01C9                  | movep: bset d0 (mod 8) on the low byte of a1
        quit
        case moves_is_bit_operation_with_d7
        .word   0x0EC0                  | bset d7,d0
        quit
        case neg_w_zero
        neg.w   d0
        quit
        case neg_w_one
        neg.w   d0
        quit
        case neg_b_ff
        neg.b   d0
        quit
        case move_to_ccr
        move.w  #0x00FF,ccr
        quit
        case not_l
        not.l   d0
        quit
        case clr_l_memory
        clr.l   (a0)
        quit
        case move_from_ccr_is_clr_6_bytes
        .word   0x42D0                  | clr of 6 bytes at (a0)
        quit
        case move_to_sr_is_not_6_bytes
        .word   0x46D0                  | not of 6 bytes at (a0)
        quit
        case ext_l
        ext.l   d0
        quit
        case ext_w
        ext.w   d0
        quit
        case swap_negative
        swap    d0
        quit
        case swap_positive
        swap    d0
        quit
        case nbcd_register_is_swap
        .word   0x4801                  | swap d1
        quit
        case nbcd_memory_is_pea
        .word   0x4810                  | pea (a0)
        quit
        case pea_d16
        pea     4(a0)
        quit
        case negx_is_lea_a0
        .word   0x4051                  | lea (a1),a0
        quit
        case chk_is_lea
        .word   0x4591                  | lea (a1),a2
        quit
        case movem_l_d0_a7_predec
        movem.l d0/a7,-(a7)
        quit
        case movem_w_postinc_sign_extends
        movem.w (a0)+,d0
        quit
        case movem_l_postinc_base_selected
        movem.l (a0)+,d1/a0
        quit
        case movem_store_control_mode_is_predec
        .word   0x48D0, 0x0001          | movem.l a7,(a0): runs as -(a0)
        quit
        case movem_load_other_mode_uses_bits_3_0
        .word   0x4C91, 0x0004          | movem.w (a1),d2: post-increments d1
        quit
        case tst_tas_illegal_are_no_operations
        .word   0x4A80, 0x4AC0, 0x4AFC  | tst.l d0, tas d0, illegal
        quit
        case nop
        nop
        quit
        case jsr_then_rts
        lea     sub(pc),a0
        jsr     (a0)
        move.l  d1,d2
        quit
sub:    move.l  (a7),d1
        rts
        case jmp_absolute
        jmp     jmp_target
        moveq   #1,d0
jmp_target:
        quit
        case link_a4_is_rts
        lea     after_link(pc),a0
        move.l  a0,-(a7)
        .word   0x4E54, 0x0000          | link a4,#0 runs as rts
        moveq   #1,d0
after_link:
        quit
        case link_a0_is_one_word_no_operation
        .word   0x4E50                  | link a0: its displacement word runs next
        .word   0x7005                  | moveq #5,d0
        quit
        case trap_0_is_no_operation
        .word   0x4E40
        quit
        case moveq_negative
        moveq   #-128,d3
        quit
        case moveq_zero
        moveq   #0,d3
        quit
        case moveq_bit_8_set
        .word   0x7301                  | moveq #1,d1 with bit 8 set
        quit
