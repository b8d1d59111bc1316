// The sample call-out library "test": eighteen entry points a macro can
// register with DLLEPREGISTER and call with DLLEPCALL. test0 to test8 take
// 0 to 8 texts, show them in a message box and return the button pressed;
// test9 to test17 take 0 to 8 texts and return a text that holds them.
//
// Every entry point formats into one buffer of 128 bytes shared by all of
// them; a returned text stays valid until the next call. Arguments too long
// for the buffer are cut: the text never runs past its end.
//
// Built with TEST_NO_MESSAGE_BOX the first nine show nothing and return the
// OK result at once (the library the automatic tests call). Built with
// TEST_IN_PROGRAM the entry points are exported by the program that holds
// them (ryx3270 offers the same eighteen); the libraries export them through
// their .def files.
#include <windows.h>

#include <cstdarg>
#include <cstdio>

#ifdef TEST_IN_PROGRAM
#define TEST_EXPORT __declspec(dllexport)
#else
#define TEST_EXPORT
#endif

namespace {

char TestMessageBuffer[128];

void Format(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    vsnprintf(TestMessageBuffer, sizeof TestMessageBuffer, format, args);
    va_end(args);
    TestMessageBuffer[sizeof TestMessageBuffer - 1] = '\0';
}

int Show()
{
#ifdef TEST_NO_MESSAGE_BOX
    return IDOK;
#else
    return MessageBoxA(nullptr, TestMessageBuffer, nullptr, MB_OK);
#endif
}

} // namespace

extern "C" {

TEST_EXPORT int test0()
{
    Format("TEST0: no parms in, no return");
    return Show();
}

TEST_EXPORT int test1(const char* p1)
{
    Format("TEST1: p1=%s, no return", p1);
    return Show();
}

TEST_EXPORT int test2(const char* p1, const char* p2)
{
    Format("TEST2: p1=%s p2=%s, no return", p1, p2);
    return Show();
}

TEST_EXPORT int test3(const char* p1, const char* p2, const char* p3)
{
    Format("TEST3: p1=%s p2=%s p3=%s, no return", p1, p2, p3);
    return Show();
}

TEST_EXPORT int test4(const char* p1, const char* p2, const char* p3, const char* p4)
{
    Format("TEST4: p1=%s p2=%s p3=%s p4=%s, no return", p1, p2, p3, p4);
    return Show();
}

TEST_EXPORT int test5(const char* p1, const char* p2, const char* p3, const char* p4, const char* p5)
{
    Format("TEST5: p1=%s p2=%s p3=%s p4=%s p5=%s, no return", p1, p2, p3, p4, p5);
    return Show();
}

TEST_EXPORT int test6(const char* p1, const char* p2, const char* p3, const char* p4, const char* p5, const char* p6)
{
    Format("TEST6: p1=%s p2=%s p3=%s p4=%s p5=%s p6=%s, no return", p1, p2, p3, p4, p5, p6);
    return Show();
}

TEST_EXPORT int test7(const char* p1, const char* p2, const char* p3, const char* p4, const char* p5, const char* p6,
          const char* p7)
{
    Format("TEST7: p1=%s p2=%s p3=%s p4=%s p5=%s p6=%s p7=%s, no return", p1, p2, p3, p4, p5, p6, p7);
    return Show();
}

TEST_EXPORT int test8(const char* p1, const char* p2, const char* p3, const char* p4, const char* p5, const char* p6,
          const char* p7, const char* p8)
{
    Format("TEST8: p1=%s p2=%s p3=%s p4=%s p5=%s p6=%s p7=%s p8=%s, no return", p1, p2, p3, p4, p5, p6, p7, p8);
    return Show();
}

TEST_EXPORT const char* test9()
{
    Format("TEST9: no parms in");
    return TestMessageBuffer;
}

TEST_EXPORT const char* test10(const char* p1)
{
    Format("TEST10: p1=%s", p1);
    return TestMessageBuffer;
}

TEST_EXPORT const char* test11(const char* p1, const char* p2)
{
    Format("TEST11: p1=%s p2=%s", p1, p2);
    return TestMessageBuffer;
}

TEST_EXPORT const char* test12(const char* p1, const char* p2, const char* p3)
{
    Format("TEST12: p1=%s p2=%s p3=%s", p1, p2, p3);
    return TestMessageBuffer;
}

TEST_EXPORT const char* test13(const char* p1, const char* p2, const char* p3, const char* p4)
{
    Format("TEST13: p1=%s p2=%s p3=%s p4=%s", p1, p2, p3, p4);
    return TestMessageBuffer;
}

TEST_EXPORT const char* test14(const char* p1, const char* p2, const char* p3, const char* p4, const char* p5)
{
    Format("TEST14: p1=%s p2=%s p3=%s p4=%s p5=%s", p1, p2, p3, p4, p5);
    return TestMessageBuffer;
}

TEST_EXPORT const char* test15(const char* p1, const char* p2, const char* p3, const char* p4, const char* p5, const char* p6)
{
    Format("TEST15: p1=%s p2=%s p3=%s p4=%s p5=%s p6=%s", p1, p2, p3, p4, p5, p6);
    return TestMessageBuffer;
}

TEST_EXPORT const char* test16(const char* p1, const char* p2, const char* p3, const char* p4, const char* p5, const char* p6,
                   const char* p7)
{
    Format("TEST16: p1=%s p2=%s p3=%s p4=%s p5=%s p6=%s p7=%s", p1, p2, p3, p4, p5, p6, p7);
    return TestMessageBuffer;
}

TEST_EXPORT const char* test17(const char* p1, const char* p2, const char* p3, const char* p4, const char* p5, const char* p6,
                   const char* p7, const char* p8)
{
    Format("TEST17: p1=%s p2=%s p3=%s p4=%s p5=%s p6=%s p7=%s p8=%s", p1, p2, p3, p4, p5, p6, p7, p8);
    return TestMessageBuffer;
}

} // extern "C"
