// GCD: the greatest common divisor of two numbers (gcd 84 36 gives 12), in
// the variable 'divisor', by Euclid's method.
int divisor;

void main(void)
{
    int a;
    int b;
    int r;
    a = 0;
    b = 0;
    if (argc > 2) {
        a = argv[1];
        b = argv[2];
    }
    while (b != 0) {
        r = a % b;
        a = b;
        b = r;
    }
    divisor = a;
}
