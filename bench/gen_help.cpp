// Writes a large help file with anchors in headings, and two topic numbers
// files for the tocmaker benchmark. Deterministic from its seed.
//   gen_help SEED MEGABYTES ANCHORS help.htm listed.num PERCENT sparse.num SPARSE_LINES
// listed.num lists about PERCENT percent of the topics, in document order,
// as a maintained numbers file does; sparse.num has SPARSE_LINES lines that
// name almost none of them, so nearly every topic is reported.
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

int main(int argc, char** argv) {
  if (argc != 9) {
    std::fprintf(stderr,
                 "usage: gen_help SEED MEGABYTES ANCHORS help.htm listed.num PERCENT sparse.num "
                 "SPARSE_LINES\n");
    return 2;
  }
  const unsigned long long seed = std::strtoull(argv[1], nullptr, 10);
  std::mt19937_64 rng(seed);
  // The choice of listed topics has its own generator, so the help file is
  // the same whatever the percentage.
  std::mt19937_64 pick(seed ^ 0x9e3779b97f4a7c15ull);
  const size_t target = std::strtoull(argv[2], nullptr, 10) << 20;
  const long anchors = std::strtol(argv[3], nullptr, 10);
  const unsigned long percent = std::strtoul(argv[6], nullptr, 10);
  const long sparse_lines = std::strtol(argv[8], nullptr, 10);
  static const char* words[] = {"help", "topic", "viewer", "index", "search", "window", "the",
                                "a",    "of",    "file",   "link",  "page",   "and",    "shows"};
  FILE* help = std::fopen(argv[4], "wb");
  FILE* listed = std::fopen(argv[5], "wb");
  FILE* sparse = std::fopen(argv[7], "wb");
  if (!help || !listed || !sparse) return 1;

  std::fputs("<html><head><title>Bench help</title></head><body>\n", help);
  std::fputs(";topic numbers for the benchmark\r\n", listed);
  const size_t per_anchor = target / size_t(anchors);
  size_t written = 0;
  std::string para;
  for (long i = 0; i < anchors; ++i) {
    int level = 1 + int(rng() % 3);
    const char* word = words[rng() % 14];
    int n =
        std::fprintf(help, "<h%d><a name=\"Topic_%ld_%s\"></a>Topic %ld</h%d>\n", level, i, word, i, level);
    written += size_t(n);
    if (pick() % 100 < percent) std::fprintf(listed, "Topic %ld %s=%ld\r\n", i, word, 1000 + i);
    // Running text with a few inline tags up to this topic's share of bytes.
    para.clear();
    para += "<p>";
    while (written + para.size() < per_anchor * size_t(i + 1)) {
      switch (rng() % 16) {
        case 0: para += "<b>bold</b> "; break;
        case 1: para += "<a href=\"#Topic_1_help\">see also</a> "; break;
        case 2: para += "\n"; break;
        default: para += words[rng() % 14]; para += ' ';
      }
    }
    para += "</p>\n";
    std::fwrite(para.data(), 1, para.size(), help);
    written += para.size();
  }
  std::fputs("</body></html>\n", help);
  std::fputs(";topic numbers for the benchmark\r\n", sparse);
  for (long i = 0; i < sparse_lines; ++i)
    std::fprintf(sparse, "Topic %ld %s=%ld\r\n", i * 7, words[i % 14], i);
  std::fclose(help);
  std::fclose(listed);
  std::fclose(sparse);
  return 0;
}
