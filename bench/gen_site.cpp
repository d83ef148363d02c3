// Writes a help site for the refscout benchmark, the same for the same seed:
//   gen_site SEED SCALE FOLDER
// SCALE 1 gives 5,000 pages with about 40 links and 4 marks each (about
// 200,000 links, 20,000 marks) and 2,000 pictures; about 1% of the links lead nowhere
// (missing page, missing mark, missing picture), and the last 1% of the
// pages and pictures are linked from nowhere.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: gen_site SEED SCALE FOLDER\n");
    return 2;
  }
  std::mt19937_64 random(std::strtoull(argv[1], nullptr, 10));
  const int scale = std::atoi(argv[2]);
  const std::filesystem::path folder = argv[3];
  const int pages = 5000 * scale, pictures = 2000 * scale;
  const int linked_pages = pages - pages / 100, linked_pictures = pictures - pictures / 100;
  std::filesystem::create_directories(folder);

  auto below = [&](int n) { return int(random() % std::uint64_t(n)); };
  auto page_name = [](int i) {
    char name[32];
    std::snprintf(name, sizeof name, "p%06d.htm", i);
    return std::string(name);
  };
  auto picture_name = [](int i) {
    char name[32];
    std::snprintf(name, sizeof name, "img%06d.%s", i, i % 2 ? "jpg" : "gif");
    return std::string(name);
  };

  for (int i = 0; i < pictures; ++i) {
    FILE* f = std::fopen((folder / picture_name(i)).c_str(), "wb");
    std::fputs("GIF89a", f);
    std::fclose(f);
  }
  std::string html;
  for (int i = 0; i < pages; ++i) {
    html.clear();
    html += "<html>\n<head><title>Topic " + std::to_string(i) + "</title></head>\n<body>\n";
    html += "<h1><a name=\"m0\">Topic " + std::to_string(i) + "</a></h1>\n";
    for (int link = 0; link < 39; ++link) {
      if (link % 10 == 5 && link > 10)
        html += "<h2><a name=\"m" + std::to_string(link / 10) + "\">Section</a></h2>\n";
      int kind = below(1000);
      std::string target;
      if (kind < 5) {
        target = "missing" + std::to_string(below(pages)) + ".htm";  // dead page
      } else if (kind < 10) {
        target = page_name(below(linked_pages)) + "#nomark";  // dead mark
      } else if (kind < 13) {
        html += "<p><img src=\"lost" + std::to_string(below(pictures)) +
                ".gif\" alt=\"\"></p>\n";  // dead picture
        continue;
      } else if (kind < 213) {
        html +=
            "<p>A picture: <img src=\"" + picture_name(below(linked_pictures)) + "\" alt=\"figure\"></p>\n";
        continue;
      } else if (kind < 600) {
        target = page_name(below(linked_pages)) + "#m" + std::to_string(below(4));
      } else {
        target = page_name(below(linked_pages));
      }
      html += "<p>See <a href=\"" + target + "\">the topic on this</a> for more about the subject.</p>\n";
    }
    // Every linked picture and page is reached from somewhere.
    if (i < linked_pictures) html += "<p><img src=\"" + picture_name(i) + "\" alt=\"\"></p>\n";
    if (i + 1 < linked_pages) html += "<p>Next: <a href=\"" + page_name(i + 1) + "\">next</a></p>\n";
    html += "</body>\n</html>\n";
    FILE* f = std::fopen((folder / page_name(i)).c_str(), "wb");
    std::fwrite(html.data(), 1, html.size(), f);
    std::fclose(f);
  }
  return 0;
}
