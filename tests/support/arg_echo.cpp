// A program that writes back the arguments it was given, one a line, into
// the file its first argument names: what a program sees of its command
// line when the C runtime splits it. The external command tests run it.
#include <cstdio>

int main(int argc, char** argv)
{
    if (argc < 2)
        return 2;
    FILE* out = fopen(argv[1], "wb");
    if (out == nullptr)
        return 3;
    for (int i = 2; i < argc; i++)
        fprintf(out, "%s\n", argv[i]);
    return fclose(out) == 0 ? 0 : 4;
}
