| Branches, conditions, Scc and DBcc. Each case leaves 1 in d0 where the branch is taken.
        .include "cases.inc"

        .macro  taken_if branch
        moveq   #0,d0
        move.w  d1,ccr
        \branch 1f
        quit
1:      moveq   #1,d0
        quit
        .endm

        case bhi
        taken_if bhi.s
        case bls
        taken_if bls.s
        case bcc
        taken_if bcc.s
        case bcs
        taken_if bcs.s
        case bne
        taken_if bne.s
        case beq
        taken_if beq.s
        case bvc
        taken_if bvc.s
        case bvs
        taken_if bvs.s
        case bpl
        taken_if bpl.s
        case bmi
        taken_if bmi.s
        case bge
        taken_if bge.s
        case blt
        taken_if blt.s
        case bgt
        taken_if bgt.s
        case ble
        taken_if ble.s
        case bne_word_not_taken
        bne.w   1f
        moveq   #2,d0
1:      quit
        case bra_word
        bra.w   1f
        moveq   #2,d0
1:      quit
        case bsr_word_and_byte
        bsr.w   sub1
        bsr.s   sub1
        quit
sub1:   move.l  (a7),d0
        add.l   d0,d2
        rts
        case dbf_counts_low_word
        dbf     d0,1f
        moveq   #7,d1
        quit
1:      moveq   #9,d1
        quit
        case dbeq_true_falls_through
        dbeq    d0,1f
        quit
1:      moveq   #9,d1
        quit
        case dbvc_always_counts
        dbvc    d0,1f
        quit
1:      moveq   #9,d1
        quit
        case dbra_loop
        moveq   #0,d1
        moveq   #4,d0
1:      addq.b  #1,d1
        dbra    d0,1b
        quit
        case seq_register
        seq     d0
        quit
        case sne_predecrement
        sne     -(a0)
        quit
        case sf_memory
        sf      (a0)
        quit
