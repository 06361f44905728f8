#include <cstdio>

int main() {
    std::puts("HQ520 Quillon Version 3.71");
    return 0;
}
