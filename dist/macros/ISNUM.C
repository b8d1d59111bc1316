// ISNUM: checks that its one parameter is a whole number.
//
//   isnum 42      runs quietly
//   isnum forty   stops with a RUNTIME message: an int variable takes only
//                 an optional '-' and digits
//
// Shows the parameters of a macro: argc counts the words of the command
// line (the macro's own path included), argv holds them.
int n;
int count;

void main(void)
{
    count = argc;
    if (count < 2) {
        n = 0;
        return;
    }
    n = argv[1];
}
