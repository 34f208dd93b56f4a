// The least a program that reads a document does: the files named on the
// command line read whole, one after another, into one buffer that is
// reused; the floor of kwytool info (tool_bench). It prints the bytes read.
//
//   read_floor FILE...

#include "durable_copy.h"

#include <cstdio>

int main(int argc, char **argv) {
  std::vector<char> buffer;
  long long total = 0;
  for (int i = 1; i < argc; ++i) {
    const long long size = kwy::floors::ReadWhole(argv[i], buffer);
    if (size < 0) {
      std::fprintf(stderr, "cannot read %s\n", argv[i]);
      return 1;
    }
    total += size;
  }
  std::printf("%lld\n", total);
  return 0;
}
