| A fixed workload shaped like game logic: copies with (An)+, searches with d16(An),
| compares and branches, DBRA loops, BSR/RTS, compact calls, byte and word arithmetic.
| D7 counts the rounds; the quit trap ends the run.
| Assembled with --defsym LINUX=RUNS it is a Linux program for qemu-m68k that does the same work
| RUNS times over: each compact call becomes a BSR to the same routine, the buffer at 0x6000
| lies in .bss, and the program exits after the last run.
        .text
        .globl  start, _start
_start:
start:  bra.w   main
call_table:                             | entry of number 0x7FF (the call-table base, 0x0044)
        .word   routine-.
common: addq.w  #1,d6                   | the routine of every number below the threshold
        rts

main:
        .ifdef  LINUX
        move.l  #LINUX,runs
        .endif
run:    move.w  #2000,d7
round:  lea     words(pc),a0
        .ifdef  LINUX
        lea     buffer,a1
        .else
        lea     0x6000,a1
        .endif
        moveq   #15,d0
copy:   move.w  (a0)+,(a1)+
        dbra    d0,copy

        lea     words(pc),a0
        moveq   #15,d0
        moveq   #0,d2
find:   cmp.b   3(a0),d1
        bne.s   1f
        addq.w  #1,d2
1:      addq.l  #2,a0
        dbra    d0,find

        moveq   #7,d0
objects:
        move.w  d0,d3
        add.w   d3,d3
        move.w  0(a1,d3.w),d4
        andi.w  #0x00FF,d4
        cmpi.b  #0x40,d4
        bcs.s   2f
        sub.b   d0,d4
        or.b    d4,d5
2:      dbra    d0,objects

        bsr.s   subroutine
        .ifdef  LINUX
        bsr.w   routine
        bsr.w   common
        .else
        .word   0xF7FF                  | call #0x7FF through the table
        .word   0xF010                  | call #0x010: the common routine
        .endif
        addq.b  #3,d1
        subq.w  #1,d7
        bne.w   round
        .ifdef  LINUX
        subq.l  #1,runs
        bne.w   run
        moveq   #1,d0                   | exit(0)
        moveq   #0,d1
        trap    #0
        .else
        .word   0xA0ED                  | quit
        .endif

subroutine:
        move.l  d2,-(a7)
        add.w   d2,d5
        eor.b   d5,d1
        move.l  (a7)+,d2
        rts

routine:
        lsl.w   #1,d5
        tst.w   d5
        beq.s   3f
        ext.l   d5
3:      rts

words:  .word   0x1234, 0x0041, 0x5678, 0x0042, 0x9ABC, 0x0043, 0xDEF0, 0x0044
        .word   0x0F0F, 0x0045, 0xF0F0, 0x0046, 0x00FF, 0x0047, 0xFF00, 0x0048

        .ifdef  LINUX
        .bss
runs:   .long   0
buffer: .space  64
        .endif
