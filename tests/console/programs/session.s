| A short session: a status line, 25 lines of text (the 22nd waits behind <MORE>), then two
| turns that read a line and answer with what the game received, echoed to the printer.
        .include "ruvo.inc"
        .equ    LINE_BUFFER, 0x8000
        .text
        .globl  start
start:
        moveq   #0, d2                  | '@' flag: plurals printed
        moveq   #1, d3                  | the status line
        lea     status_text, a0
        bsr     print_text
        moveq   #0, d3                  | the main window
        moveq   #0, d4
lines:  lea     line_text, a0
        bsr     print_text
        move.b  #'A', d1
        add.b   d4, d1
        print_char
        move.b  #'^', d1
        print_char
        addq.b  #1, d4
        cmp.b   #25, d4
        bne     lines
        moveq   #1, d0
        set_printer_echo
        moveq   #2, d5                  | turns
turn:   lea     prompt, a0
        bsr     print_text
        lea     LINE_BUFFER, a1
read:   moveq   #0, d1                  | menus offered
        next_input_char
        move.b  d1, (a1)+
        cmp.b   #13, d1
        bne     read
        move.b  #0, -1(a1)
        lea     answer, a0
        bsr     print_text
        lea     LINE_BUFFER, a0
        bsr     print_text
        move.b  #'^', d1
        print_char
        subq.b  #1, d5
        bne     turn
        quit_game

| Prints the text at A0 up to its 0 byte in window D3.
print_text:
        move.b  (a0)+, d1
        beq     1f
        print_char
        bra     print_text
1:      rts

status_text: .asciz  "in the hall\tscore 5^"
line_text:  .asciz  "line "
prompt:     .asciz  "> "
answer:     .asciz  "^you said: "
