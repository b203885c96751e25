#include <cstdio>

int main() {
    std::puts("rescue: nothing to run yet");
    return 0;
}
