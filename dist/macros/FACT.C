// FACT: the factorial of its parameter, computed by a function that calls
// itself, in the variable 'answer' (fact 5 gives 120).
//
// A function that has local variables may be active 15 times at once: fact
// 15 still works, fact 16 stops with "stack overflow". Arithmetic has no
// precedence: an operand is worked out strictly from left to right.
int answer;

void main(void)
{
    int n;
    n = 1;
    if (argc > 1) n = argv[1];
    answer = factorial(n);
}

int factorial(int k)
{
    int below;
    if (k <= 1) {
        return 1;
    }
    below = factorial(k - 1);
    return below * k;
}
