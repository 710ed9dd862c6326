| Programs that rewrite their own code: each passes twice over the code it changes, so that
| the second pass runs what the first pass left there.
        .include "cases.inc"

        case rewrites_the_next_instruction
        lea     next(pc),a0
        moveq   #0,d1
        bra.s   next
store:  move.w  #0x7405,(a0)            | moveq #5,d2 over the next instruction
next:   moveq   #1,d2
        addq.w  #1,d1
        cmpi.w  #2,d1
        bne.s   store
        quit

        case rewrites_its_own_immediate
        lea     immediate+2(pc),a0
        moveq   #0,d0
        moveq   #0,d1
immediate:
        addi.w  #1,d0                   | the immediate becomes 0x10 after the first pass
        move.w  #0x10,(a0)
        addq.w  #1,d1
        cmpi.w  #2,d1
        bne.s   immediate
        quit

        case adds_to_its_own_immediate
        lea     doubled+2(pc),a0
        moveq   #0,d1
doubled:
        addi.w  #3,(a0)                 | adds the immediate to itself: 6, then 12
        addq.w  #1,d1
        cmpi.w  #2,d1
        bne.s   doubled
        move.w  (a0),d0
        quit

        case rewrites_its_branch_displacement
        lea     branch+1(pc),a0
        moveq   #0,d1
again:  addq.w  #1,d1
branch: bra.s   first
        nop
first:  moveq   #1,d2
        move.b  #second-branch-2,(a0)   | the displacement now reaches `second`
        bra.s   again
second: moveq   #2,d2
        quit

        case rewrites_a_word_displacement
        lea     word_branch+2(pc),a0
        moveq   #0,d1
retry:  addq.w  #1,d1
word_branch:
        bra.w   one
one:    moveq   #1,d2
        move.w  #two-word_branch-2,(a0)
        bra.s   retry
two:    moveq   #2,d2
        quit

        case stores_through_movem_over_code
        lea     patched+4(pc),a0        | MOVEM stores below its base: over `patched`
        move.l  #0x70077407,d0          | moveq #7,d0 then moveq #7,d2
        moveq   #0,d1
        bra.s   patched
rewrite:
        movem.l d0,-(a0)
        addq.l  #4,a0
patched:
        moveq   #1,d0
        moveq   #1,d2
        move.l  #0x70077407,d0
        addq.w  #1,d1
        cmpi.w  #2,d1
        bne.s   rewrite
        quit
