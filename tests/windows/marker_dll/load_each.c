/* The control: loads each DLL named on its command line as a program that
 * asks plainly would, so the planted one beside it is taken where the
 * system looks in the program's folder. Exits with the number it could not
 * load. */
#include <windows.h>

int main(int argc, char** argv)
{
    int failed = 0;
    for (int i = 1; i < argc; ++i) {
        if (LoadLibraryA(argv[i]) == NULL) {
            ++failed;
        }
    }
    return failed;
}
