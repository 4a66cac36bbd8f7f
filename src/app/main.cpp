#include <cstdio>

int main()
{
    std::puts("usage: korvelin");
    return 0;
}
