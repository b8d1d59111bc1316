// MONTHDAY: the number of days of a month (monthday 2 2024 gives 29), in
// the variable 'days'.
//
// Shows switch with several values sharing one clause, while loops and the
// remainder operator. Every clause ends with break.
int days;
int year;

void main(void)
{
    int month;
    month = 1;
    year = 2001;
    if (argc > 1) month = argv[1];
    if (argc > 2) year = argv[2];
    switch (month) {
    case 1, 3, 5, 7, 8, 10, 12:
        days = 31;
        break;
    case 4, 6, 9, 11:
        days = 30;
        break;
    case 2:
        days = 28;
        if (leap(year)) days = 29;
        break;
    default:
        days = 0;
        break;
    }
}

BOOL leap(int y)
{
    if (y % 400 == 0) return TRUE;
    if (y % 100 == 0) return FALSE;
    if (y % 4 == 0) return TRUE;
    return FALSE;
}
