| One encoding in each routine that this processor runs differently from a 68000; the
| checker must refuse each at its routine's first instruction.
        .include "cases.inc"

        .macro  refused name
        case    \name
\name:
        .endm

        bsr.w   tst_68000
        bsr.w   tas
        bsr.w   link
        bsr.w   unlk
        bsr.w   trap
        bsr.w   chk
        bsr.w   mulu
        bsr.w   divs
        bsr.w   abcd
        bsr.w   sbcd
        bsr.w   nbcd
        bsr.w   addx
        bsr.w   subx
        bsr.w   negx
        bsr.w   cmpm
        bsr.w   movep
        bsr.w   move_from_sr
        bsr.w   move_to_sr
        bsr.w   roxl
        bsr.w   roxr_memory
        bsr.w   abs_w_above_7fff
        bsr.w   pc_relative_destination
        bsr.w   immediate_destination
        bsr.w   bvs
        bsr.w   no_service
        quit

        refused tst_68000
        tst.w   d0
        rts
        refused tas
        tas     d0
        rts
        refused link
        link    a6,#-4
        rts
        refused unlk
        unlk    a6
        rts
        refused trap
        trap    #1
        rts
        refused chk
        chk     d1,d0
        rts
        refused mulu
        mulu    d1,d0
        rts
        refused divs
        divs    d1,d0
        rts
        refused abcd
        abcd    d1,d0
        rts
        refused sbcd
        sbcd    d1,d0
        rts
        refused nbcd
        nbcd    d0
        rts
        refused addx
        addx.w  d1,d0
        rts
        refused subx
        subx.l  d1,d0
        rts
        refused negx
        negx.b  d0
        rts
        refused cmpm
        cmpm.b  (a0)+,(a1)+
        rts
        refused movep
        movep.w 0x4E75(a0),d0           | the displacement, not consumed here, is an rts
        refused move_from_sr
        move    sr,d0
        rts
        refused move_to_sr
        move    d0,sr
        rts
        refused roxl
        roxl.w  #1,d0
        rts
        refused roxr_memory
        roxr.w  (a0)
        rts
        refused abs_w_above_7fff
        .word   0x3038, 0x8000          | move.w 0x8000.w,d0
        rts
        refused pc_relative_destination
        .word   0x35C0, 0x0010          | move.w d0,16(pc)
        rts
        refused immediate_destination
        .word   0x527C, 0x0000          | addq.w #1,#0
        rts
        refused bvs
        bvs.w   1f
1:      rts
        refused no_service
        .word   0xA0E3
