// A static executable that is no program of this machine: it ends at once,
// without a word on the link.
int main() {
  return 0;
}
