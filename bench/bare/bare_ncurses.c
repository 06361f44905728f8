/* The yardstick of the screens' start-up: a bare ncurses program that draws what the
   title screen shows (the locale for the frames, colours, the title window and the two
   boxes on the right in double frames, the title texts) and waits for a key. */
#include <curses.h>
#include <locale.h>

static void frame(int top, int left, int bottom, int right) {
    mvadd_wch(top, left, WACS_D_ULCORNER);
    mvadd_wch(top, right, WACS_D_URCORNER);
    mvadd_wch(bottom, left, WACS_D_LLCORNER);
    mvadd_wch(bottom, right, WACS_D_LRCORNER);
    for (int x = left + 1; x < right; ++x) {
        mvadd_wch(top, x, WACS_D_HLINE);
        mvadd_wch(bottom, x, WACS_D_HLINE);
    }
    for (int y = top + 1; y < bottom; ++y) {
        mvadd_wch(y, left, WACS_D_VLINE);
        mvadd_wch(y, right, WACS_D_VLINE);
    }
}

int main(void) {
    setlocale(LC_CTYPE, "");  /* as the program takes it */
    initscr();
    cbreak();
    noecho();
    if (has_colors()) {
        start_color();
        use_default_colors();
        init_pair(1, COLOR_YELLOW, -1);
        init_pair(2, COLOR_WHITE, -1);
    }
    attron(COLOR_PAIR(1));
    frame(0, 0, 19, 59);
    frame(0, 60, 4, 79);
    frame(5, 60, 19, 79);
    mvaddstr(0, 63, " Instructions ");
    mvaddstr(4, 17, "HQ520 Quillon");
    mvaddstr(6, 26, "Version 3.71");
    mvaddstr(2, 62, "Press space bar to");
    mvaddstr(3, 66, "continue");
    attron(COLOR_PAIR(2));
    mvaddstr(17, 6, "Corvane Telecom - Private Mobile Radio");
    refresh();
    getch();
    endwin();
    return 0;
}
