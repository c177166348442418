#include <cstdio>

int main() {
  std::puts("mavo");
  return 0;
}
