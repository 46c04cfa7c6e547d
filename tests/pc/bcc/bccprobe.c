/* BCCPROBE.COM: an 8086 program built by another toolchain than ours
   (Debian's dev86 bcc, K&R C, its own DOS C library), run on the machine's
   processor. It computes with 16-bit ints and 32-bit longs (the library's
   helpers), recurses, formats numbers, writes a file through DOS and reads it
   back, and prints one line per result; its return code is the number of
   results that were wrong. */
#include <stdio.h>
#include <string.h>

static int fib(n)
int n;
{
  return n < 2 ? n : fib(n - 1) + fib(n - 2);
}

static int wrong;

static void check(what, got, want)
char *what;
long got, want;
{
  printf("%s=%ld%s\n", what, got, got == want ? "" : " (wrong)");
  if (got != want) ++wrong;
}

int main()
{
  long sum = 0, product = 1;
  int i;
  unsigned u = 40000;
  char text[32];
  FILE *f;

  for (i = 0; i < 1000; ++i) sum += (long)i * i;
  for (i = 1; i <= 12; ++i) product *= i;
  check("fib15", (long)fib(15), 610L);
  check("squares", sum, 332833500L);
  check("factorial12", product, 479001600L);
  check("quotient", product / 1234L, 388169L);
  check("remainder", product % 1234L, 1054L);
  check("unsigned", (long)(u / 3 + u % 7), 13333L + 2L);
  check("negative", (long)(-7 / 2), -3L);

  f = fopen("BCCPROBE.TXT", "w");
  if (f == 0) {
    printf("the file could not be created\n");
    return 99;
  }
  fprintf(f, "%d %s", 1234, "soleil");
  fclose(f);
  f = fopen("BCCPROBE.TXT", "r");
  memset(text, 0, sizeof text);
  if (f == 0 || fgets(text, sizeof text, f) == 0) {
    printf("the file could not be read back\n");
    return 98;
  }
  fclose(f);
  check("file", (long)strcmp(text, "1234 soleil"), 0L);
  return wrong;
}
