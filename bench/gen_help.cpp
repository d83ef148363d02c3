// Writes a large help file with anchors in headings, and a topic numbers
// file, for the tocmaker benchmark. Deterministic from its seed.
//   gen_help SEED MEGABYTES ANCHORS help.htm check.num CHECK_LINES
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

int main(int argc, char** argv) {
  if (argc != 7) {
    std::fprintf(stderr, "usage: gen_help SEED MEGABYTES ANCHORS help.htm check.num CHECK_LINES\n");
    return 2;
  }
  std::mt19937_64 rng(std::strtoull(argv[1], nullptr, 10));
  const size_t target = std::strtoull(argv[2], nullptr, 10) << 20;
  const long anchors = std::strtol(argv[3], nullptr, 10);
  const long check_lines = std::strtol(argv[6], nullptr, 10);
  static const char* words[] = {"help", "topic", "viewer", "index", "search", "window",
                                "the", "a", "of", "file", "link", "page", "and", "shows"};
  FILE* help = std::fopen(argv[4], "wb");
  FILE* check = std::fopen(argv[5], "wb");
  if (!help || !check) return 1;

  std::fputs("<html><head><title>Bench help</title></head><body>\n", help);
  const size_t per_anchor = target / size_t(anchors);
  size_t written = 0;
  std::string para;
  for (long i = 0; i < anchors; ++i) {
    int level = 1 + int(rng() % 3);
    int n = std::fprintf(help, "<h%d><a name=\"Topic_%ld_%s\"></a>Topic %ld</h%d>\n", level, i,
                         words[rng() % 14], i, level);
    written += size_t(n);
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
  std::fputs(";topic numbers for the benchmark\r\n", check);
  for (long i = 0; i < check_lines; ++i)
    std::fprintf(check, "Topic %ld %s=%ld\r\n", i * 7, words[i % 14], i);
  std::fclose(help);
  std::fclose(check);
  return 0;
}
